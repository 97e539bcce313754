import { describe, expect, it } from "vitest";
import { autoHappyHourChoice, isWithinWindow, parseWindowTime } from "./happyHourWindow";

const at = (text: string) => parseWindowTime(text) as number;

describe("parseWindowTime", () => {
  it.each([
    ["14:00", 840],
    ["2:00 PM", 840],
    ["2:00pm", 840],
    ["12:00 AM", 0],
    ["12:30 PM", 750],
    ["9:05 am", 545],
    ["00:00", 0],
    ["23:59", 1439],
    ["24:00", null],
    ["13:00 PM", null],
    ["14", null],
    ["", null],
    ["10:60", null],
  ])("%j is %j", (text, minutes) => {
    expect(parseWindowTime(text)).toBe(minutes);
  });
});

describe("isWithinWindow", () => {
  it.each([
    ["14:00", "17:00", "15:30", true],
    ["14:00", "17:00", "02:30", false],
    ["14:00", "17:00", "14:00", true],
    ["14:00", "17:00", "17:00", true],
    ["14:00", "17:00", "17:01", false],
    ["2:00 PM", "5:00 PM", "15:30", true],
    ["22:00", "02:00", "01:00", true],
    ["22:00", "02:00", "23:15", true],
    ["22:00", "02:00", "02:00", true],
    ["22:00", "02:00", "12:00", false],
    ["10 PM", "02:00", "23:00", false],
  ])("%s to %s holds %s: %s", (start, end, time, inside) => {
    expect(isWithinWindow(start, end, at(time))).toBe(inside);
  });
});

describe("autoHappyHourChoice", () => {
  it.each([
    [true, true, false, true],
    [true, false, true, true],
    [true, false, false, false],
    [false, true, true, false],
    [false, false, true, false],
  ])("active %s, tier %s, was %s gives %s", (active, tier, current, next) => {
    expect(autoHappyHourChoice(active, tier, current)).toBe(next);
  });
});
