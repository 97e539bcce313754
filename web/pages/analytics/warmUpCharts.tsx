// The chart library's code runs for the first time when the analytics page
// first draws its charts, and that first run costs about twice what a later
// one does (the script engine compiles the library's functions as they are
// first called; the axes measure each label's text once and remember it).
// Once the pages' code has been loaded ahead, while the signed-in shell sits
// idle, each chart is drawn once with made-up figures, off screen and
// hidden, and let go at once, each at an idle moment of its own so that no
// single step holds the page's thread for long: the first opening then draws
// with warm code. Nothing is kept or shown, and nothing runs afterwards.

import type { ReactNode } from "react";
import { drawOnceOffScreen } from "@/shared/drawOnceOffScreen";

const WARM_WIDTH = 1000;

/** Draws `drawing` once off screen in a box `height` pixels high, and lets it go. */
export function drawChartOnceOffScreen(drawing: ReactNode, height: number): void {
  drawOnceOffScreen(drawing, { width: `${WARM_WIDTH}px`, height: `${height}px` });
}

type IdleWindow = Window & { requestIdleCallback?: (run: () => void) => number };

/** Runs each step at an idle moment of its own, in order, while `wanted` holds. */
export function runAtIdleMoments(steps: readonly (() => void)[], wanted: () => boolean): void {
  const [step, ...rest] = steps;
  if (!step || !wanted()) return;
  step();
  if (rest.length === 0) return;
  const next = () => runAtIdleMoments(rest, wanted);
  const idle = (window as IdleWindow).requestIdleCallback;
  if (idle) idle.call(window, next);
  else window.setTimeout(next, 0);
}
