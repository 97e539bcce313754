import { describe, expect, it } from "vitest";

import {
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
    ["1 hour 30 mins", 90, 60],
    ["90 mins", 90, 90],
    ["2 HOURS", 120, 120],
    ["0 mins", 30, 0],
    ["Custom", 30, 30],
    ["45 mins", 45, 45],
    ["1 hour", 60, 60],
  ])("%s reads as %i in the tier editor and %i in the happy-hour editor", (label, tier, happy) => {
    expect(parseTierDurationMinutes(label)).toBe(tier);
    expect(parseHappyHourDurationMinutes(label)).toBe(happy);
  });

  it("reads back every label it writes", () => {
    for (const minutes of [30, 45, 60, 75, 120, 135, 180]) {
      expect(parseTierDurationMinutes(formatDurationLabel(minutes))).toBe(minutes);
    }
  });
});
