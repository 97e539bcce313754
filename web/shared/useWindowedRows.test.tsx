import { describe, expect, it } from "vitest";
import { visibleRowRange } from "./useWindowedRows";

// Rows of 50 px, a viewport 0 to 500 px, 2 rows of overscan each way.
describe("visible row range", () => {
  it.each([
    ["the table's top in view", 1000, 100, { start: 0, end: 10 }],
    ["scrolled 1,000 px into the table", 1000, -1000, { start: 18, end: 32 }],
    ["half a row scrolled", 1000, -25, { start: 0, end: 13 }],
    ["the table's end in view", 1000, -49_800, { start: 994, end: 1000 }],
    ["the table below the viewport", 1000, 900, { start: 0, end: 0 }],
    ["the table above the viewport", 1000, -60_000, { start: 1000, end: 1000 }],
    ["no rows", 0, 0, { start: 0, end: 0 }],
  ])("%s", (_case, count, bodyTop, range) => {
    expect(visibleRowRange(count, 50, bodyTop, 0, 500, 2)).toEqual(range);
  });
});
