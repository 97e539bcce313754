// Received stock batches (table stock_batches). Creating a batch also adds
// its quantity to the item's stock, in the same all-or-nothing write, so no
// batch ever exists without its stock (not even after a crash).

import { runAllOrNothing } from "../allOrNothing";
import { getDatabase } from "../database";
import { generateId } from "../generateId";
import { mapStockBatchRow } from "../mappers";
import type { StockBatch } from "../records";
import { toSqlTime, toSqlValue } from "../sqlValue";
import { buildInsert } from "../statements";
import { getFoodItemById } from "./food";
import { assertStockQuantity, FOOD_ITEM_NOT_FOUND_MESSAGE } from "./stock";

export interface NewStockBatch {
  foodItemId: string;
  quantity: number;
  costPrice: string | number;
  supplier?: string | null;
  purchaseDate?: string | Date | null;
  expiryDate?: string | null;
  notes?: string | null;
}

/** A created batch as written: its times are the ISO text stored. */
export type CreatedStockBatch = Omit<StockBatch, "purchaseDate" | "createdAt" | "expiryDate"> & {
  purchaseDate: string;
  expiryDate: string | null;
  createdAt: string;
};

export async function getAllStockBatches(): Promise<StockBatch[]> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM stock_batches ORDER BY purchase_date DESC");
  return rows.map((row) => mapStockBatchRow(row)!);
}

export async function getStockBatchesByFoodItem(foodItemId: string): Promise<StockBatch[]> {
  const db = await getDatabase();
  const rows = await db.select(
    "SELECT * FROM stock_batches WHERE food_item_id = $1 ORDER BY purchase_date DESC",
    [foodItemId],
  );
  return rows.map((row) => mapStockBatchRow(row)!);
}

export async function createStockBatch(batch: NewStockBatch): Promise<CreatedStockBatch> {
  assertStockQuantity(batch.quantity);
  const now = new Date().toISOString();
  const created: CreatedStockBatch = {
    id: generateId(),
    foodItemId: batch.foodItemId,
    quantity: batch.quantity,
    costPrice: batch.costPrice as string,
    supplier: batch.supplier ?? null,
    purchaseDate: (toSqlTime(batch.purchaseDate) as string | null) ?? now,
    expiryDate: batch.expiryDate ?? null,
    notes: batch.notes ?? null,
    createdAt: now,
  };
  const db = await getDatabase();
  const insert = buildInsert("stock_batches", [
    ["id", created.id],
    ["food_item_id", created.foodItemId],
    ["quantity", created.quantity],
    ["cost_price", toSqlValue(created.costPrice)],
    ["supplier", created.supplier],
    ["purchase_date", created.purchaseDate],
    ["expiry_date", created.expiryDate],
    ["notes", created.notes],
    ["created_at", created.createdAt],
  ]);
  if (!(await getFoodItemById(created.foodItemId))) throw new Error(FOOD_ITEM_NOT_FOUND_MESSAGE);
  const changed = await runAllOrNothing(db, [
    insert,
    {
      sql: "UPDATE food_items SET current_stock = current_stock + $1 WHERE id = $2",
      values: [created.quantity, created.foodItemId],
    },
  ]);
  if (changed < 2) {
    // The item was deleted after the check: its batch goes too.
    await db.execute("DELETE FROM stock_batches WHERE id = $1", [created.id]);
    throw new Error(FOOD_ITEM_NOT_FOUND_MESSAGE);
  }
  return created;
}

export const stockBatchStorage = {
  getAllStockBatches,
  getStockBatchesByFoodItem,
  createStockBatch,
};
