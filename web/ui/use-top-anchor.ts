import { useCallback, type Ref, type RefCallback } from "react";

/** Room kept between a pinned panel and the window's top and bottom edges. */
export const PANEL_EDGE_MARGIN_PX = 16;

/** A computed `translate` component in pixels ("-50%" of `size`, "12px", absent). */
function translatePx(part: string | undefined, size: number): number {
  if (!part) return 0;
  if (part.endsWith("%")) return (parseFloat(part) / 100) * size;
  return parseFloat(part) || 0;
}

/**
 * Pins a panel's top edge where its classes put it when it appears (the
 * window's middle, for the kit's dialogs), so that content added later
 * makes it grow downward instead of moving it: whatever the pointer was
 * aimed at stays put. It may grow to the window's bottom margin (or its own
 * maximum height, if lower) and then scrolls inside. A change of the
 * window's size places it afresh.
 */
export function pinPanelTop(el: HTMLElement): () => void {
  const pin = () => {
    el.style.top = "";
    el.style.translate = "";
    el.style.maxHeight = "";
    const style = getComputedStyle(el);
    const height = el.offsetHeight;
    const [x = "0px", y] = style.translate === "none" ? [] : style.translate.split(" ");
    // The top edge as laid out, without the opening animation's motion
    // (a fixed panel's computed top is in pixels).
    const shown = (parseFloat(style.top) || 0) + translatePx(y, height);
    const top = Math.round(Math.max(PANEL_EDGE_MARGIN_PX, shown));
    const room = window.innerHeight - top - PANEL_EDGE_MARGIN_PX;
    const ownMax = parseFloat(style.maxHeight);
    el.style.top = `${top}px`;
    el.style.translate = `${x} 0px`;
    el.style.maxHeight = `${Math.max(0, Number.isFinite(ownMax) ? Math.min(ownMax, room) : room)}px`;
    if (style.overflowY === "visible") el.style.overflowY = "auto";
  };
  pin();
  window.addEventListener("resize", pin);
  return () => window.removeEventListener("resize", pin);
}

/** A ref for a panel to pin with `pinPanelTop`, passing the element on to `ref` too. */
export function useTopAnchor<T extends HTMLElement>(ref?: Ref<T>): RefCallback<T> {
  return useCallback(
    (el: T | null) => {
      if (typeof ref === "function") ref(el);
      else if (ref) ref.current = el;
      if (!el) return;
      const unpin = pinPanelTop(el);
      return () => {
        unpin();
        if (typeof ref === "function") ref(null);
        else if (ref) ref.current = null;
      };
    },
    [ref],
  );
}
