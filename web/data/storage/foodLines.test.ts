import { describe, expect, it } from "vitest";
import { foodLinesAmount, foodLinesUnits, parseAmount, readFoodLines } from "./foodLines";

describe("readFoodLines", () => {
  it.each([
    ["not JSON", "[{"],
    ["JSON null", "null"],
    ["an object", '{"price":"5"}'],
    ["nothing", null],
  ])("reads %s as no lines", (_, stored) => {
    expect(readFoodLines(stored)).toEqual([]);
  });

  it("skips entries that are not objects and reads lenient fields", () => {
    const lines = readFoodLines(
      JSON.stringify([
        7,
        null,
        { foodId: "a", foodName: "Chips", price: "20", quantity: 3 },
        { food_id: "b", name: "Cola", price: "x", quantity: 0 },
        { foodName: "Tea", price: 12.5 },
      ]),
    );
    expect(lines.map((l) => [l.foodId, l.foodName, l.price, l.quantity])).toEqual([
      ["a", "Chips", 20, 3],
      ["b", "Cola", 0, 1],
      [null, "Tea", 12.5, 1],
    ]);
    expect(foodLinesAmount(lines)).toBe(72.5);
    expect(foodLinesUnits(lines)).toBe(5);
  });
});

describe("parseAmount", () => {
  it.each([
    ["150", 150],
    ["150.0", 150],
    [" 12.5 ", 12.5],
    [99, 99],
    ["", 0],
    ["12abc", 0],
    [null, 0],
    [Number.POSITIVE_INFINITY, 0],
  ])("%j reads %d", (value, expected) => {
    expect(parseAmount(value)).toBe(expected);
  });
});
