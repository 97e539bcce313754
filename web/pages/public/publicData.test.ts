import { describe, expect, it } from "vitest";
import { scheduleFromRanges, encodeOpeningHours } from "@/pages/settings/openingHours";
import {
  availabilityTone,
  checkSeat,
  hoursText,
  liveBoardColour,
  mailtoLink,
  telLink,
} from "./publicData";

describe("availability colours", () => {
  it.each([
    [100, "#22c55e"],
    [60, "#22c55e"],
    [59.9, "#eab308"],
    [40, "#eab308"],
    [39, "#ef4444"],
    [0, "#ef4444"],
  ])("live board at %s%% is %s", (p, colour) => {
    expect(liveBoardColour(p)).toBe(colour);
  });

  it.each([
    [51, "green"],
    [50, "yellow"],
    [21, "yellow"],
    [20, "red"],
  ])("home and games bar at %s%% is %s", (p, tone) => {
    expect(availabilityTone(p)).toBe(tone);
  });
});

describe("seat check", () => {
  const entries = [
    { category: "pc", availableSeats: ["pc-7", "pc-30", "pc-31"] },
    { category: "PS5", availableSeats: [] },
  ];
  it.each([
    ["PC", "PC-007", { requested: "pc-7", available: true, alternatives: ["pc-30", "pc-31"] }],
    ["PC", "30", { requested: "pc-30", available: true, alternatives: ["pc-7", "pc-31"] }],
    [
      "PC",
      "window seat",
      { requested: "pc seat", available: false, alternatives: ["pc-7", "pc-30", "pc-31"] },
    ],
    ["PS5", "2", { requested: "PS5-2", available: false, alternatives: [] }],
  ])("type %s, text %j", (type, text, expected) => {
    expect(checkSeat(entries, type, text)).toEqual(expected);
  });

  it("does nothing for a type without an entry", () => {
    expect(checkSeat(entries, "VR", "1")).toBeNull();
  });
});

describe("contact links", () => {
  it("encodes what they carry", () => {
    expect(telLink(" +91 98450 00000 ")).toBe("tel:%2B91%2098450%2000000");
    expect(mailtoLink("a&b@x.in")).toBe("mailto:a%26b%40x.in");
  });
});

describe("home page hours", () => {
  it("shows a stored schedule one line per group and free text unchanged", () => {
    const hours = encodeOpeningHours(scheduleFromRanges("9:00 AM - 2:00 AM", "Open 24 Hours"));
    expect(hoursText({ hours }).split("\n")).toHaveLength(2);
    expect(hoursText({ hours: "Mon-Fri 10-10\nWeekends closed" })).toBe(
      "Mon-Fri 10-10\nWeekends closed",
    );
    expect(hoursText({})).toBe("");
  });
});
