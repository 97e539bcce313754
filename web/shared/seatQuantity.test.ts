import { describe, expect, it } from "vitest";
import { UNREADABLE_FIELD } from "./fieldText";
import { readSeatQuantity, seatQuantityProblem } from "./seatQuantity";

const WHOLE = "A seat quantity is a whole number from 0 to 500";
const TOO_MANY = "At most 500 seats per category";

describe("a typed seat quantity", () => {
  it.each<[string, number | null, string | null]>([
    ["", 0, null],
    [" ", 0, null],
    ["0", 0, null],
    ["1", 1, null],
    ["007", 7, null],
    ["500", 500, null],
    ["501", 501, TOO_MANY],
    ["800", 800, TOO_MANY],
    ["-1", null, WHOLE],
    ["-0", null, WHOLE],
    ["2.5", null, WHOLE],
    ["2.0", null, WHOLE],
    ["1e3", null, WHOLE],
    ["+3", null, WHOLE],
    ["0x10", null, WHOLE],
    ["12 seats", null, WHOLE],
    ["٣", null, WHOLE],
    [UNREADABLE_FIELD, null, WHOLE],
  ])("%j reads as %s (%s)", (typed, count, problem) => {
    expect(readSeatQuantity(typed)).toBe(count);
    expect(seatQuantityProblem(typed)).toBe(problem);
  });
});
