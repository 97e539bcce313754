import { describe, expect, it } from "vitest";
import type { FoodItem } from "@/data/records";
import { UNREADABLE_FIELD } from "@/shared/fieldText";
import {
  addableItems,
  formatProfitMargin,
  isLowStock,
  profitMargin,
  NOT_A_POSITIVE_QUANTITY,
  NOT_A_WHOLE_STOCK_QUANTITY,
  readStockQuantity,
  showsExpiryMark,
} from "./inventoryRules";

const item = (changes: Partial<FoodItem>): FoodItem => ({
  id: "a",
  name: "Chips",
  price: "50",
  costPrice: null,
  currentStock: 10,
  minStockLevel: 10,
  inInventory: 1,
  category: "trackable",
  supplier: null,
  expiryDate: null,
  ...changes,
});

describe("inventory rules", () => {
  it.each([
    [10, 10, "trackable", false],
    [9, 10, "trackable", true],
    [0, 1, "trackable", true],
    [11, 10, "trackable", false],
    [0, 10, "made-to-order", false],
  ] as const)("stock %i of minimum %i (%s) is low: %s", (stock, min, category, low) => {
    expect(isLowStock(item({ currentStock: stock, minStockLevel: min, category }))).toBe(low);
  });

  // 2026-12-15 10:00 in the café (04:30 UTC).
  const now = new Date("2026-12-15T10:00:00+05:30");
  it.each([
    ["tomorrow (date-only)", "2026-12-16", "trackable", true],
    ["today, whose start passed less than a day ago", "2026-12-15", "trackable", true],
    ["yesterday", "2026-12-14", "trackable", false],
    ["in 7 days", "2026-12-22", "trackable", true],
    ["in 8 days", "2026-12-23", "trackable", false],
    ["tomorrow, made to order", "2026-12-16", "made-to-order", false],
  ] as const)("an expiry %s shows the row mark: %s", (_case, expiry, category, marked) => {
    expect(showsExpiryMark(item({ expiryDate: new Date(expiry), category }), now)).toBe(marked);
  });

  it.each([
    ["50", "35.5", "₹14.50 (29.0%)"],
    ["40", "40", "₹0.00 (0.0%)"],
    ["30", "40", "₹-10.00 (-33.3%)"],
    ["0", "5", "₹-5.00 (-)"],
    ["0", "0", "₹0.00 (-)"],
  ])("price %s with cost %s shows %s", (price, costPrice, shown) => {
    const result = profitMargin(item({ price, costPrice }));
    expect(result && formatProfitMargin(result)).toBe(shown);
  });

  it("an item without a cost price has no profit figure", () => {
    expect(profitMargin(item({ costPrice: null }))).toBeNull();
    expect(profitMargin(item({ costPrice: "" }))).toBeNull();
  });

  it.each([
    ["3", { ok: true, quantity: 3 }],
    ["007", { ok: true, quantity: 7 }],
    ["2.5", { ok: false, message: NOT_A_WHOLE_STOCK_QUANTITY }],
    ["0.5", { ok: false, message: NOT_A_WHOLE_STOCK_QUANTITY }],
    ["1e3", { ok: false, message: NOT_A_WHOLE_STOCK_QUANTITY }],
    ["0", { ok: false, message: NOT_A_POSITIVE_QUANTITY }],
    ["-3", { ok: false, message: NOT_A_POSITIVE_QUANTITY }],
    ["-2.5", { ok: false, message: NOT_A_POSITIVE_QUANTITY }],
    ["", { ok: false, message: NOT_A_POSITIVE_QUANTITY }],
    [UNREADABLE_FIELD, { ok: false, message: NOT_A_POSITIVE_QUANTITY }],
    ["99999999999999999999", { ok: false, message: NOT_A_POSITIVE_QUANTITY }],
  ])("the quantity %j reads as %j", (text, reading) => {
    expect(readStockQuantity(text)).toEqual(reading);
  });

  it("offers only trackable catalogue items not yet in inventory", () => {
    const catalogue = [
      item({ id: "in", inInventory: 1 }),
      item({ id: "out", inInventory: 0 }),
      item({ id: "pizza", inInventory: 0, category: "made-to-order" }),
    ];
    expect(addableItems(catalogue).map((i) => i.id)).toEqual(["out"]);
  });
});
