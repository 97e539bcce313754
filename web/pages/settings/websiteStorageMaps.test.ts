import { beforeAll, beforeEach, describe, expect, it } from "vitest";
import { installBrowserGlobals } from "@/app/testing/browserGlobals";
import {
  PERSON_PRICING_KEY,
  PRICE_VISIBILITY_KEY,
  addPersonPricingCategory,
  isPriceShown,
  readPersonPricingCategories,
  readPriceVisibility,
  writePriceVisibility,
} from "./websiteStorageMaps";

beforeAll(() => installBrowserGlobals());
beforeEach(() => localStorage.clear());

describe("browser-storage maps", () => {
  it.each([
    ["missing", null],
    ["not JSON", "{oops"],
    ["null", "null"],
    ["a list", '["PC"]'],
    ["a number", "7"],
  ])("a stored value that is %s reads as an empty map", (_label, stored) => {
    if (stored !== null) {
      localStorage.setItem(PRICE_VISIBILITY_KEY, stored);
      localStorage.setItem(PERSON_PRICING_KEY, stored);
    }
    expect(readPriceVisibility()).toEqual({});
    expect(readPersonPricingCategories()).toEqual({});
  });

  it("shows a category unless the map holds false, and stores the whole map on a switch", () => {
    localStorage.setItem(PRICE_VISIBILITY_KEY, '{"PC":false,"VR":true}');
    const map = readPriceVisibility();
    expect([isPriceShown(map, "PC"), isPriceShown(map, "VR"), isPriceShown(map, "PS5")]).toEqual([
      false,
      true,
      true,
    ]);
    writePriceVisibility(map, "PS5", false);
    expect(JSON.parse(localStorage.getItem(PRICE_VISIBILITY_KEY) ?? "")).toEqual({
      PC: false,
      VR: true,
      PS5: false,
    });
  });

  it("a bad stored value gives way to a map holding only the switched category", () => {
    localStorage.setItem(PRICE_VISIBILITY_KEY, "not json");
    writePriceVisibility(readPriceVisibility(), "VR", false);
    expect(localStorage.getItem(PRICE_VISIBILITY_KEY)).toBe('{"VR":false}');
  });

  it("adds person-pricing categories and never drops one", () => {
    addPersonPricingCategory("Snooker");
    addPersonPricingCategory("Pool");
    expect(readPersonPricingCategories()).toEqual({ Snooker: true, Pool: true });
  });
});
