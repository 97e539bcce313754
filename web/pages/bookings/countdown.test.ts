import { describe, expect, it } from "vitest";
import { countdownTone, formatRemaining } from "./countdown";

describe("countdown", () => {
  it.each([
    [0, "00:00:00", "over"],
    [-5_000, "00:00:00", "over"],
    [999, "00:00:00", "warning"],
    [300_000, "00:05:00", "warning"],
    [300_999, "00:05:00", "warning"],
    [301_000, "00:05:01", "normal"],
    [3_661_000, "01:01:01", "normal"],
    [123 * 3_600_000, "123:00:00", "normal"],
  ])("%i ms left shows %s in the %s colour", (ms, text, tone) => {
    expect(formatRemaining(ms)).toBe(text);
    expect(countdownTone(ms)).toBe(tone);
  });
});
