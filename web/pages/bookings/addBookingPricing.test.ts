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
