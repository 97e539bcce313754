// @vitest-environment jsdom
import { act, cleanup, render } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { BULB_BEAT_MS, CHASE_BEATS } from "./bulbChase";
import { MarqueePlate, marqueeLines } from "./MarqueePlate";
import { initialWizardState } from "./wizardState";

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

/** Each bulb row's colours as set on the bulbs, top row first. */
function rows(container: HTMLElement): string[][] {
  return [...container.querySelectorAll("div[aria-hidden]")]
    .filter((row) => row.querySelector(".korvinel-bulb"))
    .map((row) =>
      [...row.querySelectorAll(".korvinel-bulb")].map((bulb) => (bulb as HTMLElement).style.color),
    );
}

/** How lit a bulb's colour is: the alpha of the bulbs' yellow, NaN for any other colour. */
function lit(color: string): number {
  if (color === "rgb(253, 230, 138)") return 1;
  return Number(/^rgba\(253, 230, 138, ([\d.]+)\)$/.exec(color)?.[1] ?? NaN);
}

const beats = (n: number) => act(() => void vi.advanceTimersByTime(n * BULB_BEAT_MS));

describe("the marquee plate's bulb chase", () => {
  it("moves one bulb along each beat, the bottom row the other way, and comes round in 2.6 s", () => {
    const { container } = render(<MarqueePlate {...marqueeLines(initialWizardState())} />);
    const start = rows(container);
    beats(1);
    const next = rows(container);
    const [top, bottom] = next;
    // Each bulb now looks as its neighbour (on the row's side it chases
    // from) did a beat before.
    expect(top!.slice(1)).toEqual(start[0]!.slice(0, -1));
    expect(bottom!.slice(0, -1)).toEqual(start[1]!.slice(1));
    expect(new Set(top).size).toBeGreaterThan(1);
    expect([...top!, ...bottom!].every((color) => lit(color) >= 0.25 && lit(color) <= 1)).toBe(
      true,
    );
    beats(CHASE_BEATS - 1);
    expect(rows(container)).toEqual(start);
  });

  it("leaves no timer behind once the plate is gone", () => {
    const { unmount } = render(<MarqueePlate {...marqueeLines(initialWizardState())} />);
    expect(vi.getTimerCount()).toBe(1);
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });

  it("stands still with reduced motion", () => {
    vi.stubGlobal("matchMedia", (query: string) => ({
      matches: query.includes("reduce"),
      addEventListener() {},
      removeEventListener() {},
    }));
    const { container } = render(<MarqueePlate {...marqueeLines(initialWizardState())} />);
    expect(vi.getTimerCount()).toBe(0);
    // No colour of their own: the style sheet's still look applies.
    expect(new Set(rows(container).flat())).toEqual(new Set([""]));
    beats(3);
    expect(new Set(rows(container).flat())).toEqual(new Set([""]));
  });
});
