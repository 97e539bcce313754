import { describe, expect, it } from "vitest";
import {
  canIncrease,
  choiceTotal,
  decrease,
  increase,
  isLowStock,
  isOutOfStock,
} from "./foodChoice";

const item = (id: string, currentStock: number, category = "trackable") => ({
  id,
  name: id,
  price: "25",
  currentStock,
  minStockLevel: 3,
  category: category as "trackable" | "made-to-order",
});

describe("food choice", () => {
  it("caps a trackable item at its stock", () => {
    const chips = item("chips", 2);
    let lines = increase([], chips);
    lines = increase(lines, chips);
    expect(lines).toEqual([{ foodId: "chips", foodName: "chips", price: "25", quantity: 2 }]);
    expect(canIncrease(lines, chips)).toBe(false);
    expect(increase(lines, chips)).toEqual(lines);
    expect(choiceTotal(lines)).toBe(50);
  });

  it("never caps a made-to-order item and never counts it out of stock", () => {
    const maggi = item("maggi", 0, "made-to-order");
    expect(isOutOfStock(maggi)).toBe(false);
    expect(increase(increase([], maggi), maggi)[0]?.quantity).toBe(2);
  });

  it("refuses an out-of-stock item and removes a line at zero", () => {
    expect(increase([], item("tea", 0))).toEqual([]);
    const lines = increase(increase([], item("a", 5)), item("b", 5));
    expect(decrease(lines, "a").map((l) => l.foodId)).toEqual(["b"]);
  });

  it.each([
    [0, false, true],
    [3, true, false],
    [4, false, false],
  ])("stock %i: low %s, out %s", (stock, low, out) => {
    expect(isLowStock(item("x", stock))).toBe(low);
    expect(isOutOfStock(item("x", stock))).toBe(out);
  });
});
