import { useLayoutEffect, type RefObject } from "react";
import { TOAST_KEEP_CLEAR_ATTRIBUTE, chooseToastPlacement } from "./toast-placement";

/** From this width the viewport sits in the bottom-right corner (the kit's "sm"). */
const CORNER_FROM_PX = 640;

/** The marked controls and areas on screen. */
function markedBoxes(): { controls: DOMRect[]; areas: DOMRect[] } {
  const controls: DOMRect[] = [];
  const areas: DOMRect[] = [];
  document.querySelectorAll(`[${TOAST_KEEP_CLEAR_ATTRIBUTE}]`).forEach((el) => {
    const box = el.getBoundingClientRect();
    if (box.width === 0 || box.height === 0) return;
    (el.getAttribute(TOAST_KEEP_CLEAR_ATTRIBUTE) === "area" ? areas : controls).push(box);
  });
  return { controls, areas };
}

/**
 * The height the toasts take as laid out, from the first one's top to the
 * last one's bottom. Offsets leave out transforms: a toast sliding in from
 * below would otherwise count its slide in the stack's scroll height, and
 * the stack would be placed for one toast more than it holds.
 */
function laidOutHeight(viewport: HTMLElement): number {
  let top = Infinity;
  let bottom = -Infinity;
  for (const toast of viewport.children) {
    if (!(toast instanceof HTMLElement)) continue;
    top = Math.min(top, toast.offsetTop);
    bottom = Math.max(bottom, toast.offsetTop + toast.offsetHeight);
  }
  return bottom > top ? bottom - top : 0;
}

/**
 * Keeps the toast viewport clear of the marked controls while toasts show:
 * placed before the first toast is painted, and again when the stack
 * changes (a toast comes or goes), the page scrolls or the window changes
 * size; not when the page changes under a toast already shown (a dialog
 * opening), which would move the toast under the pointer. With no toast
 * shown it watches nothing. Page script thread only.
 */
export function useToastPlacement(
  viewport: RefObject<HTMLElement | null>,
  /** The open toasts' ids, "" for none: a new toast is placed afresh. */
  shown: string,
): void {
  useLayoutEffect(() => {
    const el = viewport.current;
    if (shown === "" || !el) return;

    const place = () => {
      if (window.innerWidth < CORNER_FROM_PX) {
        el.style.top = "";
        el.style.bottom = "";
        return;
      }
      const box = el.getBoundingClientRect();
      const padding = parseFloat(getComputedStyle(el).paddingTop) || 0;
      const { controls, areas } = markedBoxes();
      const { edge, offset } = chooseToastPlacement({
        windowWidth: window.innerWidth,
        windowHeight: window.innerHeight,
        stackWidth: box.width - 2 * padding,
        stackHeight: laidOutHeight(el),
        padding,
        keepClear: controls,
        keepClearAreas: areas,
      });
      const top = edge === "top" ? `${offset}px` : "auto";
      const bottom = edge === "bottom" ? `${offset}px` : "auto";
      if (el.style.top !== top) el.style.top = top;
      if (el.style.bottom !== bottom) el.style.bottom = bottom;
    };

    let pending = 0;
    const schedule = () => {
      if (pending === 0) {
        pending = requestAnimationFrame(() => {
          pending = 0;
          place();
        });
      }
    };
    // jsdom has no size observer; a window always has.
    const sizes =
      typeof ResizeObserver === "undefined"
        ? { observe: () => {}, disconnect: () => {} }
        : new ResizeObserver(schedule);
    sizes.observe(el);
    window.addEventListener("scroll", schedule, { capture: true, passive: true });
    window.addEventListener("resize", schedule);
    place();

    return () => {
      cancelAnimationFrame(pending);
      sizes.disconnect();
      window.removeEventListener("scroll", schedule, { capture: true });
      window.removeEventListener("resize", schedule);
    };
  }, [viewport, shown]);
}
