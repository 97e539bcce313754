import { describe, expect, it } from "vitest";
import { parseLocalDay, reportRange } from "./reportsPeriod";

const inRange = (range: { start: Date; end: Date }, moment: Date) =>
  moment >= range.start && moment <= range.end;

describe("reportRange", () => {
  it("counts today from local midnight up to now", () => {
    const now = new Date(2025, 0, 10, 0, 30);
    const range = reportRange("daily", undefined, undefined, now);
    expect(range.start).toEqual(new Date(2025, 0, 10));
    expect(range.end).toEqual(now);
    expect(inRange(range, new Date(2025, 0, 10, 0, 5))).toBe(true);
    expect(inRange(range, new Date(2025, 0, 9, 23, 50))).toBe(false);
  });

  it("covers whole local days of a picked week or month", () => {
    for (const period of ["weekly", "monthly"]) {
      const range = reportRange(period, "2025-01-06", "2025-01-12", new Date(2025, 5, 1));
      expect(inRange(range, new Date(2025, 0, 6, 0, 30))).toBe(true);
      expect(inRange(range, new Date(2025, 0, 12, 23, 59, 59, 999))).toBe(true);
      expect(inRange(range, new Date(2025, 0, 5, 23, 59, 59, 999))).toBe(false);
      expect(inRange(range, new Date(2025, 0, 13))).toBe(false);
    }
  });

  it.each([
    ["daily", "2025-01-06", "2025-01-12"],
    ["weekly", "2025-01-06", undefined],
    ["monthly", "", "2025-01-31"],
    ["yearly", "2025-01-06", "2025-01-12"],
  ])("falls back to today for %s with dates %s..%s", (period, start, end) => {
    const now = new Date(2025, 2, 3, 14, 0);
    expect(reportRange(period, start, end, now)).toEqual({ start: new Date(2025, 2, 3), end: now });
  });

  it.each(["2025-02-30", "06/01/2025", "2025-1-6", "tomorrow"])(
    "refuses the malformed date %s",
    (bad) => {
      expect(() => reportRange("weekly", bad, "2025-03-01")).toThrow(
        `Invalid report date "${bad}". Use the form YYYY-MM-DD.`,
      );
    },
  );

  it("reads a leap day", () => {
    expect(parseLocalDay("2024-02-29")).toEqual(new Date(2024, 1, 29));
  });
});
