import { describe, expect, it } from "vitest";
import { expiryCalendarDay } from "./expiryDay";

// Runs in the café's zone (UTC+5:30) and again west of UTC, where a
// date-only expiry read as UTC midnight falls on the day before.

const day = (date: Date) => [date.getFullYear(), date.getMonth() + 1, date.getDate()];

describe("expiry calendar day", () => {
  it("a date-only expiry is its own calendar day in every zone", () => {
    expect(day(expiryCalendarDay(new Date("2025-03-09")))).toEqual([2025, 3, 9]);
    expect(day(expiryCalendarDay(new Date("2024-12-31")))).toEqual([2024, 12, 31]);
  });
});
