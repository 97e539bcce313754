import { afterEach, describe, expect, it, vi } from "vitest";
import type { ShownStep, TourOverlay } from "./tourOverlay";

// The real overlay draws with driver.js; here it only records what it was asked.
const shown: string[] = [];
let hides = 0;
const fakeOverlay = () => ({
  createTourOverlay: (): TourOverlay => ({
    show: (step: ShownStep) => void shown.push(step.content),
    hide: () => void (hides += 1),
  }),
});
vi.mock("./tourOverlay", () => fakeOverlay());

const step = (content: string): ShownStep => ({
  element: {} as Element,
  content,
  placement: "bottom",
  index: 0,
  total: 2,
});

// The overlay's code arrives after the calls made in the same task.
const loaded = () => vi.dynamicImportSettled();

const failed = vi.fn();

describe("tour overlay loaded on demand", () => {
  afterEach(() => {
    shown.length = 0;
    hides = 0;
    failed.mockClear();
    vi.restoreAllMocks();
    vi.resetModules();
  });

  it("shows the latest step asked for once its code is there, then shows steps at once", async () => {
    const { createTourOverlay } = await import("./tourOverlayOnDemand");
    const overlay = createTourOverlay(() => {}, failed);
    overlay.show(step("Welcome"));
    overlay.show(step("Sidebar"));
    expect(shown).toEqual([]);
    await loaded();
    expect(shown).toEqual(["Sidebar"]);
    overlay.show(step("Clock"));
    expect(shown).toEqual(["Sidebar", "Clock"]);
  });

  it("shows nothing when the tour stops while its code loads", async () => {
    const { createTourOverlay } = await import("./tourOverlayOnDemand");
    const overlay = createTourOverlay(() => {}, failed);
    overlay.show(step("Welcome"));
    overlay.hide();
    await loaded();
    expect(shown).toEqual([]);
    overlay.show(step("Welcome"));
    await loaded();
    expect(shown).toEqual(["Welcome"]);
    overlay.hide();
    expect(hides).toBe(1);
  });

  it("reports a failed load and ends the tour, and the next start loads the code again", async () => {
    const errors = vi.spyOn(console, "error").mockImplementation(() => {});
    let loads = 0;
    vi.doMock("./tourOverlay", () => {
      loads += 1;
      if (loads === 1) throw new Error("chunk missing");
      return fakeOverlay();
    });
    const { createTourOverlay } = await import("./tourOverlayOnDemand");
    const overlay = createTourOverlay(() => {}, failed);
    overlay.show(step("Welcome"));
    await vi.waitFor(() => expect(failed).toHaveBeenCalledTimes(1));
    expect(errors).toHaveBeenCalledWith("Could not load the guided tour:", expect.anything());
    expect(shown).toEqual([]);
    overlay.show(step("Welcome"));
    await vi.waitFor(() => expect(shown).toEqual(["Welcome"]));
    expect(failed).toHaveBeenCalledTimes(1);
    expect(loads).toBe(2);
  });
});
