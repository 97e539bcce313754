import { describe, expect, it } from "vitest";
import { chooseToastPlacement, type Box, type ToastPlacement } from "./toast-placement";

// A 1400 x 900 window; the toasts' column runs from x 996 to 1384.
const box = (left: number, top: number, right: number, bottom: number): Box => ({
  left,
  top,
  right,
  bottom,
});
const footer = box(1100, 800, 1380, 840);
const header = box(0, 0, 1400, 70);

describe("chooseToastPlacement", () => {
  it.each<[string, number, Box[], ToastPlacement]>([
    ["nothing to keep clear: the bottom corner", 100, [], { edge: "bottom", offset: 0 }],
    [
      "a control left of the column does not move it",
      100,
      [box(400, 820, 900, 860)],
      {
        edge: "bottom",
        offset: 0,
      },
    ],
    // Toasts end 8 px above the footer: 900 - 792 - 16.
    [
      "a dialog's footer in the corner: just above it",
      100,
      [footer],
      {
        edge: "bottom",
        offset: 92,
      },
    ],
    ["a tall stack still fits above the footer", 300, [footer], { edge: "bottom", offset: 92 }],
    // Above the lowest control first; the next one up is cleared too.
    [
      "two controls: above both when the gap between is too small",
      100,
      [footer, box(1000, 720, 1300, 760)],
      { edge: "bottom", offset: 172 },
    ],
    [
      "a gap between two controls that is big enough is used",
      100,
      [footer, box(1000, 500, 1300, 540)],
      { edge: "bottom", offset: 92 },
    ],
    // No room above a control near the top: the top edge, else below the header.
    [
      "no room above a high control: the top",
      300,
      [box(1000, 250, 1300, 900)],
      {
        edge: "top",
        offset: 0,
      },
    ],
    // 92..392: between the header and the control.
    [
      "the header kept clear too: between it and the control",
      300,
      [header, box(1000, 400, 1300, 900)],
      { edge: "bottom", offset: 492 },
    ],
  ])("%s", (_, stackHeight, keepClear, expected) => {
    expect(
      chooseToastPlacement({
        windowWidth: 1400,
        windowHeight: 900,
        stackWidth: 388,
        stackHeight,
        padding: 16,
        keepClear,
      }),
    ).toEqual(expected);
  });

  // At 1024 x 768 (column x 620 to 1008), 114 px of toasts.
  it.each<[string, Box[], Box[], ToastPlacement]>([
    [
      "an area clear of the corner changes nothing",
      [],
      [box(176, 38, 600, 729)],
      {
        edge: "bottom",
        offset: 0,
      },
    ],
    // The wizard: its step above Continue; above Continue would cover the
    // step, just above the step covers neither (46 to 160).
    [
      "the wizard's step and Continue: above the step",
      [box(864, 651, 1000, 695)],
      [box(457, 168, 1000, 627)],
      { edge: "bottom", offset: 592 },
    ],
    // A dialog filling the window: the footer is never covered, and of the
    // places on the panel the one covering least of it.
    [
      "a dialog filling the window: off its footer, least on the panel",
      [box(600, 680, 848, 716)],
      [box(176, 38, 848, 729)],
      { edge: "top", offset: 0 },
    ],
  ])("%s", (_, keepClear, keepClearAreas, expected) => {
    expect(
      chooseToastPlacement({
        windowWidth: 1024,
        windowHeight: 768,
        stackWidth: 388,
        stackHeight: 114,
        padding: 16,
        keepClear,
        keepClearAreas,
      }),
    ).toEqual(expected);
  });

  it("with no clear place takes the one that covers least", () => {
    // Controls at 300 and 600 leave no 300 px gap: the top covers 16 rows
    // of the upper one, every other place 40.
    expect(
      chooseToastPlacement({
        windowWidth: 1400,
        windowHeight: 900,
        stackWidth: 388,
        stackHeight: 300,
        padding: 16,
        keepClear: [box(1000, 300, 1300, 340), box(1000, 600, 1300, 640)],
      }),
    ).toEqual({ edge: "top", offset: 0 });
  });
});
