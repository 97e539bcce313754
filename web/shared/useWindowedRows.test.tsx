// @vitest-environment jsdom
import { cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import {
  forgetKeptRanges,
  useWindowedRows,
  visibleRowRange,
  WINDOWED_ROW_ATTRIBUTE,
} from "./useWindowedRows";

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

// jsdom lays nothing out: the table stands at the top of its 768 px window
// with rows of the 50 px it is told, so the rows measured as on screen are
// the first 16 and 20 more below, whatever the guess it started from.
describe("windowed table drawn again", () => {
  afterEach(() => {
    cleanup();
    forgetKeptRanges();
  });

  /** A table of `count` rows; `renders` gets how many rows each render drew. */
  function Ledger({
    count,
    keepAs,
    renders,
  }: {
    count: number;
    keepAs?: string;
    renders: number[];
  }) {
    const rows = useWindowedRows<HTMLTableSectionElement>(count, 50, keepAs);
    renders.push(rows.end - rows.start);
    return (
      <table>
        <tbody ref={rows.bodyRef}>
          {Array.from({ length: rows.end - rows.start }, (_, at) => (
            <tr key={rows.start + at} {...{ [WINDOWED_ROW_ATTRIBUTE]: "" }}>
              <td>{rows.start + at}</td>
            </tr>
          ))}
        </tbody>
      </table>
    );
  }

  const draw = (count: number, keepAs?: string) => {
    const renders: number[] = [];
    render(<Ledger count={count} keepAs={keepAs} renders={renders} />).unmount();
    return renders;
  };

  const SHOWN = 36;

  it("starts from a guess the first time and cuts it to what is on screen", () => {
    const renders = draw(1000, "ledger");
    expect(renders[0]).toBe(70);
    expect(renders.at(-1)).toBe(SHOWN);
  });

  it("drawn again with as many rows under its name, draws what it measured, once", () => {
    draw(1000, "ledger");
    expect(draw(1000, "ledger")).toEqual([SHOWN]);
  });

  it.each([
    ["with another number of rows", 999, "ledger"],
    ["under another name", 1000, "other"],
    ["without a name", 1000, undefined],
  ])("drawn again %s, starts from the guess", (_case, count, keepAs) => {
    draw(1000, "ledger");
    const renders = draw(count, keepAs);
    expect(renders[0]).toBe(70);
    expect(renders.at(-1)).toBe(SHOWN);
  });

  it("draws every row of a short table", () => {
    expect(draw(150, "ledger")).toEqual([150]);
  });
});
