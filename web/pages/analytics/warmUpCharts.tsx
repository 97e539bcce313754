// The chart library's code runs for the first time when the analytics page
// first draws its charts, and that first run cost several times what the
// next ones do (the script engine compiles the library's functions as they
// are first called; the axes measure each label's text once and remember
// it). When the page's code has loaded ahead, while the signed-in shell sits
// idle, the charts are drawn once with a day of made-up figures, off screen
// and hidden, and let go at once: the first opening then draws with warm
// code. Nothing is kept or shown, and nothing runs again afterwards.

import type { ReactNode } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { offScreenBox } from "./offScreenBox";

const WARM_WIDTH = 1000;

/** Draws `drawing` once off screen and lets it go; returns once it is gone. */
export function warmUp(drawing: ReactNode): void {
  const holder = offScreenBox({ width: `${WARM_WIDTH}px`, visibility: "hidden" });
  const root = createRoot(holder);
  try {
    flushSync(() => root.render(drawing));
  } finally {
    root.unmount();
    holder.remove();
  }
}
