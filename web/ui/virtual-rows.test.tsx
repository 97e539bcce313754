// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { Fragment, useCallback } from "react";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { forgetKeptMeasures, useVirtualRows, VIRTUAL_ROWS_THRESHOLD } from "./virtual-rows";

// jsdom lays nothing out: the list stands at the top of the page, which
// scrolls in the window (768 px high, scrolled where a test puts it, the page
// as high as the longest list), and every row is 50 px high, so the rows on
// screen at the top are the first 16, drawn with 6 more below.
const ROW_PX = 50;
const SCREEN = 16 + 6;
let scrollY = 0;
const rowHeight = Object.getOwnPropertyDescriptor(HTMLElement.prototype, "offsetHeight")!;
const placeOf = Object.getOwnPropertyDescriptor(Element.prototype, "getBoundingClientRect")!;

beforeAll(() => {
  Object.defineProperty(HTMLElement.prototype, "offsetHeight", {
    configurable: true,
    get(this: HTMLElement) {
      return this.hasAttribute("data-index") ? ROW_PX : 0;
    },
  });
  Object.defineProperty(Element.prototype, "getBoundingClientRect", {
    configurable: true,
    value: () => new DOMRect(0, -scrollY, 1024, 0),
  });
  Object.defineProperty(window, "scrollY", { configurable: true, get: () => scrollY });
  Object.defineProperty(document.documentElement, "scrollHeight", {
    configurable: true,
    get: () => 1010 * ROW_PX,
  });
});

afterAll(() => {
  Object.defineProperty(HTMLElement.prototype, "offsetHeight", rowHeight);
  Object.defineProperty(Element.prototype, "getBoundingClientRect", placeOf);
});

afterEach(() => {
  cleanup();
  forgetKeptMeasures();
  scrollY = 0;
});

/** What a render drew: its rows' names and its spacers' heights, in order. */
type Drawn = (string | number)[];

/** A list of `names`, each row with a button; `renders` gets what each render drew. */
function List({ names, keepAs, renders }: { names: string[]; keepAs?: string; renders: Drawn[] }) {
  const getItemKey = useCallback((index: number) => names[index] ?? index, [names]);
  const drawn = useVirtualRows<HTMLDivElement>({
    count: names.length,
    estimateSize: () => ROW_PX,
    getItemKey,
    keepAs,
  });
  const spacer = (height: number) => height > 0 && <div style={{ height }} />;
  const shown: Drawn = [];
  if (drawn.paddingTop > 0) shown.push(drawn.paddingTop);
  for (const row of drawn.rows) {
    if (row.gapBefore > 0) shown.push(row.gapBefore);
    shown.push(names[row.index]!);
  }
  if (drawn.paddingBottom > 0) shown.push(drawn.paddingBottom);
  renders.push(shown);
  return (
    <div ref={drawn.listRef}>
      {spacer(drawn.paddingTop)}
      {drawn.rows.map((row) => (
        <Fragment key={row.key}>
          {spacer(row.gapBefore)}
          <div ref={drawn.measureRow} data-index={row.index}>
            <button>{names[row.index]}</button>
          </div>
        </Fragment>
      ))}
      {spacer(drawn.paddingBottom)}
    </div>
  );
}

const named = (count: number, from = 0) =>
  Array.from({ length: count }, (_, i) => `row ${from + i}`);

const draw = (names: string[], keepAs?: string) => {
  const renders: Drawn[] = [];
  const view = render(<List names={names} keepAs={keepAs} renders={renders} />);
  const redraw = (next: string[]) =>
    view.rerender(<List names={next} keepAs={keepAs} renders={renders} />);
  return { renders, view, redraw };
};

const scrollTo = (y: number) =>
  act(() => {
    scrollY = y;
    window.dispatchEvent(new Event("scroll"));
  });

/** Where each drawn row and spacer stands: the list's height must be that of every row. */
const height = (drawn: Drawn) =>
  drawn.reduce<number>((sum, part) => sum + (typeof part === "number" ? part : ROW_PX), 0);

describe("virtual rows", () => {
  it.each([
    ["as many rows as the threshold", VIRTUAL_ROWS_THRESHOLD],
    ["one row", 1],
  ])("draws every row of a list of %s, in one render", (_case, count) => {
    expect(draw(named(count)).renders).toEqual([named(count)]);
  });

  it("draws the rows on screen of a longer list, spacers holding the others' height", () => {
    const last = draw(named(1000)).renders.at(-1)!;
    expect(last).toEqual([...named(SCREEN), (1000 - SCREEN) * ROW_PX]);
  });

  it("draws the rows at the scrolled place, with the list's height kept", async () => {
    const { renders } = draw(named(1000));
    await scrollTo(20_000);
    const last = renders.at(-1)!;
    expect(last[1]).toBe("row 394");
    expect(last).toContain("row 415");
    expect(height(last)).toBe(1000 * ROW_PX);
  });

  it("drawn again under its name, draws the rows it measured in its first render", () => {
    draw(named(1000), "ledger").view.unmount();
    expect(draw(named(1000), "ledger").renders).toEqual([
      [...named(SCREEN), (1000 - SCREEN) * ROW_PX],
    ]);
  });

  it.each([
    ["under another name", "other"],
    ["without a name", undefined],
  ])("drawn again %s, finds its scroller before it draws a row", (_case, keepAs) => {
    draw(named(1000), "ledger").view.unmount();
    const { renders } = draw(named(1000), keepAs);
    expect(renders[0]).toEqual([1000 * ROW_PX]);
    expect(renders.at(-1)).toEqual([...named(SCREEN), (1000 - SCREEN) * ROW_PX]);
  });
});

describe("the focused row", () => {
  const button = (name: string) => screen.queryByRole("button", { name });

  it("stays drawn in its place while the list scrolls away from it, and goes with the focus", async () => {
    const { renders } = draw(named(1000));
    const focused = button("row 2")!;
    act(() => focused.focus());
    await scrollTo(20_000);

    expect(document.activeElement).toBe(focused);
    expect(focused.isConnected).toBe(true);
    const last = renders.at(-1)!;
    expect(last.slice(0, 4)).toEqual([2 * ROW_PX, "row 2", (394 - 3) * ROW_PX, "row 394"]);
    expect(height(last)).toBe(1000 * ROW_PX);

    act(() => button("row 400")!.focus());
    expect(button("row 2")).toBeNull();
    expect(renders.at(-1)![1]).toBe("row 394");
  });

  it("is followed by its key when rows come above it", async () => {
    const { redraw } = draw(named(1000));
    const focused = button("row 2")!;
    act(() => focused.focus());
    await scrollTo(20_000);
    redraw([...named(10, 2000), ...named(1000)]);
    await scrollTo(20_050);
    expect(button("row 2")).toBe(focused);
    expect(document.activeElement).toBe(focused);
  });

  it("goes when the focus leaves for the page's body", async () => {
    draw(named(1000));
    act(() => button("row 2")!.focus());
    await scrollTo(20_000);
    await act(async () => {
      (document.activeElement as HTMLElement).blur();
      await new Promise((done) => setTimeout(done, 0));
    });
    expect(button("row 2")).toBeNull();
  });

  it("below the screen stays drawn after the rows on screen", async () => {
    const { renders } = draw(named(1000));
    await scrollTo(20_000);
    const focused = button("row 410")!;
    act(() => focused.focus());
    await scrollTo(0);
    expect(document.activeElement).toBe(focused);
    const last = renders.at(-1)!;
    expect(last.slice(SCREEN - 1)).toEqual([
      `row ${SCREEN - 1}`,
      (410 - SCREEN) * ROW_PX,
      "row 410",
      (1000 - 411) * ROW_PX,
    ]);
  });
});
