// A drawing made once off screen and let go in the same task: a warm-up
// runs a page's code and WebKit's layout of it for the first time ahead of
// the page's own first opening, and leaves nothing behind.

import type { ReactNode } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { offScreenBox } from "./offScreenBox";

/** Draws `drawing` in a hidden off-screen box of `style`, lays it out and lets it go. */
export function drawOnceOffScreen(drawing: ReactNode, style: Partial<CSSStyleDeclaration>): void {
  const box = offScreenBox({ ...style, visibility: "hidden" });
  const root = createRoot(box);
  try {
    flushSync(() => root.render(drawing));
    void box.offsetHeight;
  } finally {
    root.unmount();
    box.remove();
  }
}
