// The food catalogue (table food_items). Stock changes live in stock.ts and
// the inventory lists in inventory.ts.

import { getDatabase } from "../database";
import { buildUpdateById, FOOD_ITEM_FIELDS } from "../fieldColumns";
import { generateId } from "../generateId";
import { mapFoodItemRow } from "../mappers";
import type { FoodCategory, FoodItem } from "../records";
import { buildInsert } from "../statements";
import { toSqlFlag, toSqlValue } from "../sqlValue";

export interface NewFoodItem {
  name: string;
  price: string | number;
  costPrice?: string | number | null;
  currentStock?: number | null;
  minStockLevel?: number | null;
  inInventory?: number | boolean | null;
  category?: FoodCategory | null;
  supplier?: string | null;
  expiryDate?: string | null;
}

/** A created item as written: its expiry stays the text given. */
export type CreatedFoodItem = Omit<FoodItem, "expiryDate"> & { expiryDate: string | null };

export type FoodItemPatch = Partial<Omit<FoodItem, "id" | "expiryDate">> & {
  expiryDate?: string | Date | null;
};

const emptyToNull = <T>(value: T | null | undefined): T | null =>
  value === undefined || value === null || (value as unknown) === "" ? null : value;

export async function getAllFoodItems(): Promise<FoodItem[]> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM food_items ORDER BY name");
  return rows.map((row) => mapFoodItemRow(row)!);
}

export async function getFoodItemById(id: string): Promise<FoodItem | null> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM food_items WHERE id = $1", [id]);
  return mapFoodItemRow(rows[0]);
}

export async function createFoodItem(item: NewFoodItem): Promise<CreatedFoodItem> {
  const created: CreatedFoodItem = {
    id: generateId(),
    name: item.name,
    price: item.price as string,
    costPrice: emptyToNull(item.costPrice) as string | null,
    currentStock: item.currentStock || 0,
    minStockLevel: item.minStockLevel || 10,
    inInventory: (toSqlFlag(item.inInventory) ?? 0) as number,
    category: item.category || "trackable",
    supplier: emptyToNull(item.supplier),
    expiryDate: emptyToNull(item.expiryDate),
  };
  const db = await getDatabase();
  const insert = buildInsert("food_items", [
    ["id", created.id],
    ["name", toSqlValue(created.name)],
    ["price", toSqlValue(created.price)],
    ["cost_price", toSqlValue(created.costPrice)],
    ["current_stock", created.currentStock],
    ["min_stock_level", created.minStockLevel],
    ["in_inventory", created.inInventory],
    ["category", created.category],
    ["supplier", created.supplier],
    ["expiry_date", created.expiryDate],
  ]);
  await db.execute(insert.sql, insert.values);
  return created;
}

/** Writes only the patched fields; an empty patch returns the item unchanged. */
export async function updateFoodItem(id: string, patch: FoodItemPatch): Promise<FoodItem | null> {
  const update = buildUpdateById("food_items", FOOD_ITEM_FIELDS, id, patch);
  if (update) await (await getDatabase()).execute(update.sql, update.values);
  return getFoodItemById(id);
}

/** Food lines on bookings that name the item keep their own text. */
export async function deleteFoodItem(id: string): Promise<void> {
  const db = await getDatabase();
  await db.execute("DELETE FROM food_items WHERE id = $1", [id]);
}

export const foodStorage = {
  getAllFoodItems,
  getFoodItemById,
  createFoodItem,
  updateFoodItem,
  deleteFoodItem,
};
