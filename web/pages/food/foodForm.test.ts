import { describe, expect, it } from "vitest";
import type { FoodItem } from "@/data/records";
import {
  emptyFoodForm,
  FILL_NAME_AND_PRICE,
  foodFormError,
  formFromItem,
  minStockLevelOf,
  newFoodItemBody,
  NO_NEGATIVE_AMOUNTS,
  type FoodForm,
} from "./foodForm";

const form = (changes: Partial<FoodForm>): FoodForm => ({
  ...emptyFoodForm,
  name: "Chips",
  price: "20",
  ...changes,
});

describe("food item form", () => {
  it.each([
    [{}, null],
    [{ price: "0" }, null],
    [{ costPrice: "0", minStockLevel: "" }, null],
    [{ price: "" }, FILL_NAME_AND_PRICE],
    [{ name: "" }, FILL_NAME_AND_PRICE],
    [{ name: "   " }, FILL_NAME_AND_PRICE],
    [{ name: "", price: "-5" }, FILL_NAME_AND_PRICE],
    [{ price: "-5" }, NO_NEGATIVE_AMOUNTS],
    [{ price: "-0.01" }, NO_NEGATIVE_AMOUNTS],
    [{ costPrice: "-1" }, NO_NEGATIVE_AMOUNTS],
    [{ minStockLevel: "-3" }, NO_NEGATIVE_AMOUNTS],
  ])("%j is refused with %j", (changes, message) => {
    expect(foodFormError(form(changes))).toBe(message);
  });

  it.each([
    ["", 10],
    ["0", 10],
    ["7.9", 7],
    ["12", 12],
    ["abc", 10],
  ])("a minimum stock field of %j is stored as %i", (text, level) => {
    expect(minStockLevelOf(text)).toBe(level);
  });

  it("sends the price as typed and empty optional fields as null, never in inventory", () => {
    expect(newFoodItemBody(form({ price: "40.50" }))).toEqual({
      name: "Chips",
      price: "40.50",
      costPrice: null,
      category: "trackable",
      supplier: null,
      expiryDate: null,
      minStockLevel: 10,
      currentStock: 0,
      inInventory: 0,
    });
  });

  it("fills the edit form with the UTC date part of the stored expiry", () => {
    const item: FoodItem = {
      id: "a",
      name: "Chips",
      price: "20",
      costPrice: null,
      currentStock: 4,
      minStockLevel: 7,
      inInventory: 1,
      category: "trackable",
      supplier: null,
      expiryDate: new Date("2025-03-09T00:00:00Z"),
    };
    expect(formFromItem(item)).toEqual({
      name: "Chips",
      price: "20",
      costPrice: "",
      category: "trackable",
      supplier: "",
      expiryDate: "2025-03-09",
      minStockLevel: "7",
    });
  });
});
