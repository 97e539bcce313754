import { describe, expect, it } from "vitest";
import { changeAddOns, noAddOns, type AddOnChange, type AddOns } from "./addBookingAddOns";

const withAll: AddOns = {
  discountText: "10",
  freeHours: "1",
  freeMinutes: "30",
  usePromoDiscount: true,
  usePromoBonus: true,
};

describe("add-ons", () => {
  it.each<[string, AddOnChange, Partial<AddOns>]>([
    [
      "a discount clears free time and promotions",
      { kind: "discount", text: "15" },
      { discountText: "15" },
    ],
    [
      "free hours clear the discount and promotions, not the minutes",
      { kind: "free", which: "h", text: "2" },
      { freeHours: "2", freeMinutes: "30" },
    ],
    [
      "free minutes keep the hours",
      { kind: "free", which: "m", text: "15" },
      { freeHours: "1", freeMinutes: "15" },
    ],
    [
      "the promotional discount clears the rest",
      { kind: "promo-discount", on: true },
      { usePromoDiscount: true },
    ],
    [
      "the promotional bonus clears the rest",
      { kind: "promo-bonus", on: true },
      { usePromoBonus: true },
    ],
  ])("%s", (_name, change, left) => {
    expect(changeAddOns(withAll, change)).toEqual({ ...noAddOns, ...left });
  });

  it.each<[string, AddOnChange, Partial<AddOns>]>([
    ["emptying the discount", { kind: "discount", text: "" }, { discountText: "" }],
    ["emptying the free hours", { kind: "free", which: "h", text: "" }, { freeHours: "" }],
    ["turning a promotion off", { kind: "promo-bonus", on: false }, { usePromoBonus: false }],
  ])("%s leaves the other add-ons alone", (_name, change, changed) => {
    expect(changeAddOns(withAll, change)).toEqual({ ...withAll, ...changed });
  });

  it("brings the discount within 0 to 100 on leaving the field, and keeps the form otherwise", () => {
    const over = { ...noAddOns, discountText: "150" };
    expect(changeAddOns(over, { kind: "clamp-discount" }).discountText).toBe("100");
    const blank = { ...noAddOns };
    expect(changeAddOns(blank, { kind: "clamp-discount" })).toBe(blank);
    expect(changeAddOns(withAll, { kind: "reset" })).toEqual(noAddOns);
  });
});
