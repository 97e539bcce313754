// Long tables of equal-height rows render only the rows near the viewport,
// with spacer rows holding the height of the others, so that a ledger of
// thousands of rows costs what a screenful costs. Short tables render every
// row. The range follows whatever scrolls the table into view; the
// row height is read from a rendered row (marked with WINDOWED_ROW_ATTRIBUTE),
// the caller's figure serving only until one is there. A table given a name
// starts, when it is drawn again with as many rows (its page opened again),
// from the range it last measured, rather than from a first guess that the
// measuring then cuts to size in a second render.

import { useCallback, useLayoutEffect, useRef, useState, type RefObject } from "react";

export const WINDOWED_ROW_ATTRIBUTE = "data-windowed-row";

export interface RowRange {
  /** First rendered row. */
  start: number;
  /** One past the last rendered row. */
  end: number;
}

/** Tables up to this many rows render every row. */
export const WINDOWING_THRESHOLD = 200;
const OVERSCAN_ROWS = 20;

interface KeptRange extends RowRange {
  count: number;
  height: number;
}

const keptRanges = new Map<string, KeptRange>();

/** Forgets every named table's range (for tests). */
export function forgetKeptRanges(): void {
  keptRanges.clear();
}

/**
 * The rows to render: those overlapping the viewport, widened by `overscan`
 * rows each way. `bodyTop` and the viewport edges are in the same coordinates
 * (for example client pixels).
 */
export function visibleRowRange(
  count: number,
  rowHeight: number,
  bodyTop: number,
  viewportTop: number,
  viewportBottom: number,
  overscan = OVERSCAN_ROWS,
): RowRange {
  if (count <= 0) return { start: 0, end: 0 };
  const first = Math.floor((viewportTop - bodyTop) / rowHeight) - overscan;
  const last = Math.ceil((viewportBottom - bodyTop) / rowHeight) + overscan;
  const start = Math.min(Math.max(first, 0), count);
  const end = Math.max(Math.min(last, count), start);
  return { start, end };
}

/** The band of the window (client pixels) in which the element's ancestors let it show. */
function visibleBand(element: Element): { top: number; bottom: number } {
  let top = 0;
  let bottom = window.innerHeight || document.documentElement.clientHeight;
  for (let node = element.parentElement; node; node = node.parentElement) {
    if (getComputedStyle(node).overflowY === "visible") continue;
    const box = node.getBoundingClientRect();
    top = Math.max(top, box.top);
    bottom = Math.min(bottom, box.top + node.clientHeight);
  }
  return { top, bottom: Math.max(bottom, top) };
}

export interface WindowedRows<T extends HTMLElement> extends RowRange {
  /** Attach to the table body whose rows are windowed. */
  bodyRef: RefObject<T | null>;
  /** Heights of the spacers before and after the rendered rows. */
  topPad: number;
  bottomPad: number;
}

/**
 * `keepAs` names the table (one drawn table per name): the range it measures
 * is kept under that name, for the next time it is drawn.
 */
export function useWindowedRows<T extends HTMLElement>(
  count: number,
  rowHeight: number,
  keepAs?: string,
): WindowedRows<T> {
  const bodyRef = useRef<T | null>(null);
  const windowed = count > WINDOWING_THRESHOLD;
  const [range, setRange] = useState<RowRange & { height: number }>(() => {
    const kept = keepAs === undefined ? undefined : keptRanges.get(keepAs);
    if (windowed && kept?.count === count) {
      return { start: kept.start, end: kept.end, height: kept.height };
    }
    return {
      start: 0,
      end: windowed ? Math.min(count, 2 * OVERSCAN_ROWS + 30) : count,
      height: rowHeight,
    };
  });

  const heightRef = useRef(rowHeight);
  const measure = useCallback(() => {
    const body = bodyRef.current;
    if (!body) return;
    const { top, bottom } = visibleBand(body);
    // With no row rendered (scrolled into a spacer) the last height read holds.
    const sample = body.querySelector(`[${WINDOWED_ROW_ATTRIBUTE}]`);
    const height = sample?.getBoundingClientRect().height || heightRef.current;
    heightRef.current = height;
    const next = {
      ...visibleRowRange(count, height, body.getBoundingClientRect().top, top, bottom),
      height,
    };
    if (keepAs !== undefined) keptRanges.set(keepAs, { ...next, count });
    setRange((current) =>
      current.start === next.start && current.end === next.end && current.height === next.height
        ? current
        : next,
    );
  }, [count, keepAs]);

  useLayoutEffect(() => {
    if (!windowed) {
      setRange((current) =>
        current.start === 0 && current.end === count
          ? current
          : { ...current, start: 0, end: count },
      );
      return;
    }
    const body = bodyRef.current;
    if (!body) return;
    measure();
    let frame = 0;
    const schedule = () => {
      if (frame === 0) {
        frame = requestAnimationFrame(() => {
          frame = 0;
          measure();
        });
      }
    };
    // Scroll events do not bubble; listening while they are captured hears
    // every scroller above the table, whichever it is.
    document.addEventListener("scroll", schedule, { capture: true, passive: true });
    window.addEventListener("resize", schedule);
    return () => {
      document.removeEventListener("scroll", schedule, { capture: true });
      window.removeEventListener("resize", schedule);
      if (frame !== 0) cancelAnimationFrame(frame);
    };
  }, [windowed, count, measure]);

  // A new range changes the table's height and may move it (a scroll
  // position past the new end is pulled back without a scroll event), so
  // measure again until the range holds.
  useLayoutEffect(() => {
    if (windowed) measure();
  }, [windowed, measure, range.start, range.end, range.height]);

  const start = Math.min(range.start, count);
  const end = Math.min(range.end, count);
  return {
    bodyRef,
    start,
    end,
    topPad: start * range.height,
    bottomPad: (count - end) * range.height,
  };
}
