// Stock changes of a food item. Each change is one guarded statement, so a
// removal can never take the stock below zero, even when two run at once.

import { getDatabase, rowsAffectedOf } from "../database";
import type { FoodItem, StockAdjustmentType } from "../records";
import { getFoodItemById } from "./food";

export const STOCK_QUANTITY_MESSAGE = "Stock quantity must be a positive whole number.";
export const FOOD_ITEM_NOT_FOUND_MESSAGE = "Food item not found.";

export function notEnoughStockMessage(name: string, available: unknown): string {
  const stock =
    typeof available === "number" && Number.isFinite(available) ? Math.trunc(available) : 0;
  return `Not enough ${name} in stock. Available: ${stock}.`;
}

/** Throws the positive-whole-number message unless `quantity` is one. */
export function assertStockQuantity(quantity: unknown): asserts quantity is number {
  if (typeof quantity !== "number" || !Number.isSafeInteger(quantity) || quantity <= 0) {
    throw new Error(STOCK_QUANTITY_MESSAGE);
  }
}

/**
 * Adds or removes whole units. A removal larger than the stock changes
 * nothing and fails with the shortage message.
 */
export async function adjustStock(
  id: string,
  quantity: number,
  type: StockAdjustmentType,
): Promise<FoodItem | null> {
  assertStockQuantity(quantity);
  if (type !== "add" && type !== "remove") {
    throw new Error(`Unknown stock adjustment "${String(type)}". Use "add" or "remove".`);
  }
  const db = await getDatabase();
  const result =
    type === "add"
      ? await db.execute("UPDATE food_items SET current_stock = current_stock + $1 WHERE id = $2", [
          quantity,
          id,
        ])
      : await db.execute(
          "UPDATE food_items SET current_stock = current_stock - $1 WHERE id = $2 AND current_stock >= $1",
          [quantity, id],
        );
  if (rowsAffectedOf(result) === 0) {
    const item = await getFoodItemById(id);
    if (!item) throw new Error(FOOD_ITEM_NOT_FOUND_MESSAGE);
    if (type === "remove") throw new Error(notEnoughStockMessage(item.name, item.currentStock));
    return item;
  }
  return getFoodItemById(id);
}

export const stockStorage = { adjustStock };
