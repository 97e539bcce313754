import { describe, expect, it } from "vitest";
import {
  freeTimeLabel,
  manualFreeHoursText,
  priceSummary,
  roundHalfUp,
  seatPrice,
} from "./priceCalculation";

describe("seatPrice", () => {
  it.each([
    [130, "15", 111], // 110.5 rounds up
    [100, "12.5", 88], // 87.5 rounds up
    [70, "15", 60], // 59.5 rounds up
    [100, "", 100],
    [100, "0", 100],
    [100, "-5", 100],
    [100, "abc", 100],
    [100, "100", 0],
    [99.4, "", 99],
  ])("tier %d less %s%% is %d", (tier, discount, price) => {
    expect(seatPrice(tier, discount)).toBe(price);
  });

  it("rounds halves up", () => {
    expect([0.5, 1.5, 2.5, 110.49].map(roundHalfUp)).toEqual([1, 2, 3, 110]);
  });
});

describe("priceSummary", () => {
  it("bills seats times the rounded seat price and shows the rest as the discount", () => {
    // Three seats at 130 less 15 %: 3 x 111 = 333 billed, 390 - 333 = 57 off.
    expect(priceSummary(130, "15", 3)).toEqual({ gross: 390, discountAmount: 57, total: 333 });
    expect(priceSummary(130, "", 0)).toEqual({ gross: 130, discountAmount: 0, total: 130 });
  });
});

describe("manual free time", () => {
  it.each([
    ["", "", undefined, ""],
    ["1", "30", "1:30", "1h 30min"],
    ["", "5", "0:05", "5min"],
    ["2", "", "2:00", "2h"],
  ])("hours %j minutes %j", (hours, minutes, text, label) => {
    expect(manualFreeHoursText(hours, minutes)).toBe(text);
    expect(freeTimeLabel(hours, minutes)).toBe(label);
  });
});
