// @vitest-environment jsdom
import { act, cleanup, render } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useGridColumns } from "./grid-columns";

// jsdom lays nothing out: the probe's tracks are what the test says, and
// the test delivers the probe's resizes itself.
let tracks = "1fr 1fr 1fr 1fr";
let resized: (() => void) | null = null;

beforeEach(() => {
  vi.spyOn(window, "getComputedStyle").mockImplementation(
    () => ({ gridTemplateColumns: tracks }) as CSSStyleDeclaration,
  );
  globalThis.ResizeObserver = class {
    constructor(callback: () => void) {
      resized = callback;
    }
    observe() {}
    unobserve() {}
    disconnect() {
      resized = null;
    }
  } as unknown as typeof ResizeObserver;
});

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  tracks = "1fr 1fr 1fr 1fr";
});

/** A grid named `name`; `renders` gets its column count at each render. */
function Grid({
  name,
  loading = false,
  renders,
}: {
  name: string;
  loading?: boolean;
  renders: number[];
}) {
  const grid = useGridColumns<HTMLDivElement>(name);
  renders.push(grid.columns);
  return loading ? <p>Loading...</p> : <div ref={grid.probeRef} />;
}

describe("grid columns", () => {
  it("reads the probe as it appears, and follows its resizes", () => {
    const renders: number[] = [];
    render(<Grid name="first-menu" renders={renders} />);
    expect(renders).toEqual([1, 4]);
    tracks = "1fr 1fr";
    act(() => resized?.());
    expect(renders.at(-1)).toBe(2);
  });

  it("reads a probe that comes after a loading state", () => {
    const renders: number[] = [];
    const view = render(<Grid name="late-menu" loading renders={renders} />);
    view.rerender(<Grid name="late-menu" renders={renders} />);
    expect(renders).toEqual([1, 1, 4]);
  });

  it("drawn again with the count it had, renders once", () => {
    render(<Grid name="menu" renders={[]} />).unmount();
    const again: number[] = [];
    render(<Grid name="menu" renders={again} />);
    expect(again).toEqual([4]);
  });

  it("drawn again after the window changed, draws the new count", () => {
    render(<Grid name="wide-menu" renders={[]} />).unmount();
    tracks = "1fr 1fr 1fr";
    const again: number[] = [];
    render(<Grid name="wide-menu" renders={again} />);
    expect(again).toEqual([4, 3]);
  });

  it("lets go of a probe that is gone", () => {
    render(<Grid name="gone-menu" renders={[]} />).unmount();
    expect(resized).toBeNull();
  });
});
