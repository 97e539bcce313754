import { describe, expect, it } from "vitest";
import { formatRoundedSessionMinutes, formatSessionDuration } from "./sessionDuration";

const MINUTE = 60000;

describe("formatSessionDuration", () => {
  it.each([
    [105 * MINUTE, "1h 45m"],
    [45 * MINUTE, "45m"],
    [60 * MINUTE, "1h 0m"],
    [59 * MINUTE + 59999, "59m"],
    [125 * MINUTE + 30000, "2h 5m"],
    [0, "0m"],
    [-5 * MINUTE, "0m"],
    [Number.NaN, "0m"],
  ])("%d ms reads %s", (ms, text) => {
    expect(formatSessionDuration(ms)).toBe(text);
  });
});

describe("formatRoundedSessionMinutes", () => {
  it.each([
    [45, "45 mins"],
    [59.6, "1h"],
    [120, "2h"],
    [125, "2h 5m"],
    [0, "0 mins"],
  ])("%d minutes read %s", (minutes, text) => {
    expect(formatRoundedSessionMinutes(minutes)).toBe(text);
  });
});
