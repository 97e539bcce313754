import { describe, expect, it } from "vitest";
import { expiresWithin, expiryMoment } from "./inventoryExpiry";

function day(offset: number, from: Date): string {
  const d = new Date(from.getFullYear(), from.getMonth(), from.getDate() + offset);
  const two = (n: number) => String(n).padStart(2, "0");
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
}

describe("expiresWithin", () => {
  const morning = new Date(2025, 4, 10, 8, 0);
  const lateEvening = new Date(2025, 4, 10, 23, 59, 0);

  it.each([
    ["today, in the morning", morning, 0, 7, true],
    ["today, a minute before midnight", lateEvening, 0, 7, true],
    ["six days ahead", morning, 6, 7, true],
    ["seven days ahead", morning, 7, 7, false],
    ["yesterday", morning, -1, 7, false],
    ["tomorrow with a one-day window", morning, 1, 1, false],
    ["today with a zero-day window", morning, 0, 0, false],
  ])("a date-only expiry %s", (_, now, offset, days, expected) => {
    expect(expiresWithin(day(offset, now), days, now)).toBe(expected);
  });

  it("ends a date-only expiry at 23:59:59 local", () => {
    expect(expiryMoment("2025-05-10")).toEqual(new Date(2025, 4, 10, 23, 59, 59));
  });

  it("takes a full time stamp as stored", () => {
    const now = new Date("2025-05-10T12:00:00.000Z");
    expect(expiresWithin("2025-05-10T13:00:00.000Z", 7, now)).toBe(true);
    expect(expiresWithin("2025-05-10T11:00:00.000Z", 7, now)).toBe(false);
  });

  it.each(["", "soon", "2025-02-30", null, 20250510])(
    "drops the unreadable expiry %j",
    (stored) => {
      expect(expiresWithin(stored, 7, new Date())).toBe(false);
    },
  );
});
