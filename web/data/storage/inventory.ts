// The inventory lists: items flagged as stocked, low stock, the reorder list
// and items about to expire.

import { getDatabase, rowsAffectedOf } from "../database";
import { mapFoodItemRow } from "../mappers";
import type { FoodItem } from "../records";
import { getFoodItemById } from "./food";
import { expiresWithin } from "./inventoryExpiry";
import { FOOD_ITEM_NOT_FOUND_MESSAGE } from "./stock";

async function setInInventory(id: string, flag: 0 | 1): Promise<FoodItem> {
  const db = await getDatabase();
  const result = await db.execute("UPDATE food_items SET in_inventory = $1 WHERE id = $2", [
    flag,
    id,
  ]);
  const item = rowsAffectedOf(result) === 0 ? null : await getFoodItemById(id);
  if (!item) throw new Error(FOOD_ITEM_NOT_FOUND_MESSAGE);
  return item;
}

export function addToInventory(id: string): Promise<FoodItem> {
  return setInInventory(id, 1);
}

/** Takes the item off the inventory list; its stock is kept. */
export function removeFromInventory(id: string): Promise<FoodItem> {
  return setInInventory(id, 0);
}

export async function getInventoryItems(): Promise<FoodItem[]> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM food_items WHERE in_inventory = 1 ORDER BY name");
  return rows.map((row) => mapFoodItemRow(row)!);
}

/** Stocked items at or below their minimum level, lowest stock first. */
export async function getLowStockItems(): Promise<FoodItem[]> {
  const db = await getDatabase();
  const rows = await db.select(
    "SELECT * FROM food_items WHERE in_inventory = 1 AND current_stock <= min_stock_level " +
      "ORDER BY current_stock",
  );
  return rows.map((row) => mapFoodItemRow(row)!);
}

/** The low-stock items, largest shortfall (minimum minus stock) first. */
export async function getReorderList(): Promise<FoodItem[]> {
  const items = await getLowStockItems();
  const shortfall = (item: FoodItem) => item.minStockLevel - item.currentStock;
  return items.sort((a, b) => shortfall(b) - shortfall(a));
}

/**
 * Trackable stocked items that expire between now and `days` local calendar
 * days from now, soonest first. A date-only expiry lasts its whole local day.
 */
export async function getExpiringItems(days = 7): Promise<FoodItem[]> {
  if (typeof days !== "number" || !Number.isFinite(days) || days < 0) {
    throw new Error("The expiry window must be a number of days, 0 or more.");
  }
  const db = await getDatabase();
  const rows = await db.select(
    "SELECT * FROM food_items WHERE in_inventory = 1 AND expiry_date IS NOT NULL ORDER BY expiry_date",
  );
  const now = new Date();
  return rows
    .filter((row) => row.category === "trackable" && expiresWithin(row.expiry_date, days, now))
    .map((row) => mapFoodItemRow(row)!);
}

export const inventoryStorage = {
  addToInventory,
  removeFromInventory,
  getInventoryItems,
  getLowStockItems,
  getReorderList,
  getExpiringItems,
};
