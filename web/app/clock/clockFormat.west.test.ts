import { describe, expect, it } from "vitest";
import { formatClockFace } from "./clockFormat";

// The clock always shows the café's time (UTC+05:30), whatever the computer's zone;
// this file also runs under a zone west of UTC.
describe("formatClockFace", () => {
  it.each([
    ["midnight", "2026-12-14T18:30:00Z", "12", "00", "AM", "Tue, Dec 15, 2026"],
    ["a quarter past midnight", "2026-12-14T18:45:00Z", "12", "15", "AM", "Tue, Dec 15, 2026"],
    ["one minute before midnight", "2026-12-14T18:29:00Z", "11", "59", "PM", "Mon, Dec 14, 2026"],
    ["noon", "2026-12-15T06:30:00Z", "12", "00", "PM", "Tue, Dec 15, 2026"],
    ["12:59 PM", "2026-12-15T07:29:00Z", "12", "59", "PM", "Tue, Dec 15, 2026"],
    ["one in the afternoon", "2026-12-15T07:30:00Z", "01", "00", "PM", "Tue, Dec 15, 2026"],
    ["just before noon", "2026-12-15T06:29:00Z", "11", "59", "AM", "Tue, Dec 15, 2026"],
  ])("%s", (_name, iso, hours, minutes, period, date) => {
    expect(formatClockFace(new Date(iso))).toEqual({ hours, minutes, period, date });
  });
});
