import { describe, expect, it } from "vitest";
import { formatDay } from "./bookingListFormat";

describe("formatDay", () => {
  it.each<[Date | string, string]>([
    ["2026-12-15T10:00:00.000Z", "15 Dec 2026"],
    // Past 18:30 UTC it is the next day at the café.
    ["2026-12-31T18:45:00.000Z", "01 Jan 2027"],
    ["2026-03-04T18:29:59.000Z", "04 Mar 2026"],
    [new Date("2026-07-09T00:00:00.000Z"), "09 Jul 2026"],
    ["not a date", "-"],
    ["", "-"],
  ])("%j is %s", (value, text) => {
    expect(formatDay(value)).toBe(text);
  });
});
