import type { SqlRow } from "../database";
import type { FoodCategory, FoodItem, StockBatch } from "../records";
import { isRow, numberOr, text, textOrNull, toDateOrNow, toDateOrNull } from "./decode";

export function mapFoodItemRow(row: SqlRow | null | undefined): FoodItem | null {
  if (!isRow(row)) return null;
  return {
    id: text(row, "id"),
    name: text(row, "name"),
    price: text(row, "price"),
    costPrice: textOrNull(row, "cost_price"),
    currentStock: numberOr(row, "current_stock", 0),
    minStockLevel: numberOr(row, "min_stock_level", 10),
    inInventory: numberOr(row, "in_inventory", 0),
    category: (textOrNull(row, "category") ?? "trackable") as FoodCategory,
    supplier: textOrNull(row, "supplier"),
    expiryDate: toDateOrNull(row.expiry_date),
  };
}

export function mapStockBatchRow(row: SqlRow | null | undefined): StockBatch | null {
  if (!isRow(row)) return null;
  return {
    id: text(row, "id"),
    foodItemId: text(row, "food_item_id"),
    quantity: numberOr(row, "quantity", 0),
    costPrice: text(row, "cost_price"),
    supplier: textOrNull(row, "supplier"),
    purchaseDate: toDateOrNow(row.purchase_date),
    expiryDate: toDateOrNull(row.expiry_date),
    notes: textOrNull(row, "notes"),
    createdAt: toDateOrNow(row.created_at),
  };
}
