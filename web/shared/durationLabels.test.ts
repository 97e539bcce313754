import { describe, expect, it } from "vitest";

import {
  durationLabelMinutes,
  formatDurationLabel,
  parseHappyHourDurationMinutes,
  parseTierDurationMinutes,
} from "./durationLabels";

describe("duration labels", () => {
  it.each([
    [0, "0 mins"],
    [1, "1 mins"],
    [59, "59 mins"],
    [60, "1 hour"],
    [90, "1 hour 30 mins"],
    [119, "1 hour 59 mins"],
    [120, "2 hours"],
    [150, "2 hours 30 mins"],
    [600, "10 hours"],
  ])("formatDurationLabel(%i) is %s", (minutes, label) => {
    expect(formatDurationLabel(minutes)).toBe(label);
  });

  it.each([
    ["1 hour 30 mins", 90, 90, 60],
    ["90 mins", 90, 90, 90],
    ["2 HOURS", 120, 120, 120],
    ["0 mins", 0, 30, 0],
    ["Custom", 30, 30, 30],
    ["45 mins", 45, 45, 45],
    ["1 hour", 60, 60, 60],
  ])(
    "%s names %i minutes, reads as %i by the tier reader and %i by the happy-hour reader",
    (label, named, tier, happy) => {
      expect(durationLabelMinutes(label)).toBe(named);
      expect(parseTierDurationMinutes(label)).toBe(tier);
      expect(parseHappyHourDurationMinutes(label)).toBe(happy);
    },
  );

  it("reads back every label it writes", () => {
    for (const minutes of [0, 1, 30, 45, 60, 75, 90, 120, 135, 150, 180]) {
      expect(durationLabelMinutes(formatDurationLabel(minutes))).toBe(minutes);
    }
    for (const minutes of [30, 45, 60, 75, 120, 135, 180]) {
      expect(parseTierDurationMinutes(formatDurationLabel(minutes))).toBe(minutes);
    }
  });
});
