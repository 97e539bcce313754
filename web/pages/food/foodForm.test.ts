import { describe, expect, it } from "vitest";
import type { FoodItem } from "@/data/records";
import { EXPIRY_OUT_OF_RANGE } from "@/shared/expiryRange";
import { UNREADABLE_FIELD } from "@/shared/fieldText";
import { AMOUNT_TOO_LARGE, NOT_A_NUMBER, TOO_MANY_DECIMALS } from "@/shared/moneyAmount";
import {
  emptyFoodForm,
  FILL_NAME_AND_PRICE,
  foodFormError,
  formFromItem,
  MIN_STOCK_NOT_A_NUMBER,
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
    [{ minStockLevel: UNREADABLE_FIELD }, MIN_STOCK_NOT_A_NUMBER],
    [{ minStockLevel: "99999999999999999999" }, MIN_STOCK_NOT_A_NUMBER],
    [{ minStockLevel: "9007199254740991" }, null],
    [{ minStockLevel: "7.9" }, MIN_STOCK_NOT_A_NUMBER],
    [{ minStockLevel: "1e3" }, MIN_STOCK_NOT_A_NUMBER],
    [{ price: "12.345" }, `Selling price: ${TOO_MANY_DECIMALS}`],
    [{ price: UNREADABLE_FIELD }, `Selling price: ${NOT_A_NUMBER}`],
    [{ costPrice: "99999999999999999999" }, `Cost price: ${AMOUNT_TOO_LARGE}`],
    [{ costPrice: "1e3" }, `Cost price: ${NOT_A_NUMBER}`],
    [{ expiryDate: "2000-01-01" }, null],
    [{ expiryDate: "2100-12-31" }, null],
    [{ expiryDate: "1999-12-31" }, EXPIRY_OUT_OF_RANGE],
    [{ expiryDate: "0001-01-01" }, EXPIRY_OUT_OF_RANGE],
    [{ expiryDate: "2101-01-01" }, EXPIRY_OUT_OF_RANGE],
    [{ expiryDate: "+010000-01-01" }, EXPIRY_OUT_OF_RANGE],
    [{ expiryDate: UNREADABLE_FIELD }, EXPIRY_OUT_OF_RANGE],
  ])("%j is refused with %j", (changes, message) => {
    expect(foodFormError(form(changes))).toBe(message);
  });

  it.each([
    ["", 10],
    ["0", 10],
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
