import { describe, expect, it } from "vitest";
import { recheckPrice, tiersFor } from "./addBookingPricing";

const regular = [{ duration: "1 hour", price: "100" }];
const happy = [{ duration: "1 hour", price: "70" }];

describe("the price asked again at confirmation", () => {
  it.each([
    // shown as regular, happy hours began: the happy price is chosen and differs
    {
      name: "happy hours began",
      holds: true,
      active: false,
      use: false,
      happyRows: happy,
      choice: true,
      changed: true,
    },
    // shown at the happy price, they ended: back to the regular price
    {
      name: "happy hours ended",
      holds: false,
      active: true,
      use: true,
      happyRows: happy,
      choice: false,
      changed: true,
    },
    // began, but this length has no happy-hour tier: the same regular price
    {
      name: "began without a tier",
      holds: true,
      active: false,
      use: false,
      happyRows: [],
      choice: false,
      changed: false,
    },
    {
      name: "nothing changed",
      holds: true,
      active: true,
      use: true,
      happyRows: happy,
      choice: true,
      changed: false,
    },
  ])("$name", ({ holds, active, use, happyRows, choice, changed }) => {
    const tiers = tiersFor(regular, happyRows, "1 hour", 1, use);
    expect(recheckPrice(holds, { active, useHappyPrice: use, tiers })).toEqual({ choice, changed });
  });
});

describe("a ₹0 happy-hour row", () => {
  const regularRows = [
    { duration: "30 mins", price: "35" },
    { duration: "1 hour", price: "60" },
  ];
  const happyRows = [
    { duration: "1 hour", price: "0" },
    { duration: "30 mins", price: "40" },
  ];
  it.each<[string, typeof happyRows, string, number, boolean]>([
    ["leaves its length to the regular tier", happyRows, "1 hour", 60, false],
    ["leaves the other lengths happy", happyRows, "30 mins", 40, true],
    ["does not stop a length worked out from the 30-minute row", happyRows, "2 hours", 160, true],
    [
      "at 30 minutes gives no length a happy price",
      [{ duration: "30 mins", price: "0" }],
      "1 hour 30 mins",
      105,
      false,
    ],
  ])("%s", (_name, happy, label, price, happyHours) => {
    const tiers = tiersFor(regularRows, happy, label, 1, true);
    expect([tiers.tier?.price, tiers.happyHours]).toEqual([price, happyHours]);
    expect(tiers.happyTier !== null).toBe(happyHours);
  });
});
