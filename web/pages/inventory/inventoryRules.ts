// The inventory page's rules: which items show in a tab, which are low,
// which carry the expiry mark, their profit and margin, and how the stock
// dialog's quantity is read.

import type { FoodItem } from "@/data/records";

export type InventoryTab = "all" | "trackable" | "made-to-order";

const DAY_MS = 86_400_000;

export function shownItems(inventory: readonly FoodItem[], tab: InventoryTab): FoodItem[] {
  return tab === "all" ? [...inventory] : inventory.filter((item) => item.category === tab);
}

/** Trackable catalogue items not yet in inventory: what the add dialog offers. */
export function addableItems(catalogue: readonly FoodItem[]): FoodItem[] {
  return catalogue.filter((item) => item.category === "trackable" && item.inInventory !== 1);
}

/** Strictly below the minimum: an item exactly at its minimum is not low. */
export function isLowStock(item: FoodItem): boolean {
  return item.category === "trackable" && item.currentStock < item.minStockLevel;
}

/**
 * Days from now to the start (UTC) of the expiry's date, rounded up: an
 * expiry instant that passed less than a day ago still gives 0.
 */
export function daysUntilExpiry(expiry: Date, now: Date): number {
  const start = Date.UTC(expiry.getUTCFullYear(), expiry.getUTCMonth(), expiry.getUTCDate());
  // Math.ceil of a value in (-1, 0] gives -0; keep it a plain 0.
  return Math.ceil((start - now.getTime()) / DAY_MS) || 0;
}

/** The row's expiry mark: a trackable item expiring within 0 to 7 days. */
export function showsExpiryMark(item: FoodItem, now: Date): boolean {
  if (item.category !== "trackable" || item.expiryDate === null) return false;
  const days = daysUntilExpiry(item.expiryDate, now);
  return days >= 0 && days <= 7;
}

export interface ProfitMargin {
  profit: number;
  /** Percent of the price; null when the price is 0 (or unreadable) and a margin means nothing. */
  margin: number | null;
}

export function profitMargin(item: FoodItem): ProfitMargin | null {
  if (item.costPrice === null || item.costPrice === "") return null;
  const price = Number.parseFloat(item.price);
  const profit = price - Number.parseFloat(item.costPrice);
  const margin = profit / price;
  return { profit, margin: Number.isFinite(margin) ? margin * 100 : null };
}

/** "₹14.50 (29.0%)"; without a meaningful margin "₹-5.00 (-)". */
export function formatProfitMargin({ profit, margin }: ProfitMargin): string {
  return `₹${profit.toFixed(2)} (${margin === null ? "-" : `${margin.toFixed(1)}%`})`;
}

export const NOT_A_POSITIVE_QUANTITY = "Please enter a valid positive number";
export const NOT_A_WHOLE_STOCK_QUANTITY = "A stock quantity is a whole number";

export type StockQuantity = { ok: true; quantity: number } | { ok: false; message: string };

/**
 * The units typed in the stock dialog: a whole number above 0 written in
 * digits. "2.5" is refused rather than taken as 2, and so is "1e3".
 */
export function readStockQuantity(text: string): StockQuantity {
  const typed = text.trim();
  if (/^\d+$/.test(typed)) {
    const quantity = Number(typed);
    if (Number.isSafeInteger(quantity) && quantity > 0) return { ok: true, quantity };
    return { ok: false, message: NOT_A_POSITIVE_QUANTITY };
  }
  const value = typed === "" ? Number.NaN : Number(typed);
  const positive = Number.isFinite(value) && value > 0;
  return { ok: false, message: positive ? NOT_A_WHOLE_STOCK_QUANTITY : NOT_A_POSITIVE_QUANTITY };
}

export function itemCountLabel(count: number): string {
  return `${count} ${count > 1 ? "items" : "item"}`;
}
