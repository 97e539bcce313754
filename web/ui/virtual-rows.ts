// Long lists render only the rows near the screen: a spacer above and one
// below hold the height of the others, so a list of thousands costs about
// what a screenful costs, and the page keeps scrolling as one page (the
// scroller is whatever ancestor scrolls the list, or the window).
//
// Rows may differ in height: each rendered row is measured (attach
// `measureRow` to it, with `data-index` set to its index) and rows not yet
// seen take the caller's estimate. Short lists render every row unchanged,
// so their elements are always in the document.
//
// A list given a name keeps, when it unmounts, what it had measured: the
// size of its scroller, where it stood in it, and its rows' heights. Mounted
// again under that name (its page opened again) it draws the rows on screen
// in its first render; without them it would draw no row at first, find its
// scroller and measure, and draw the rows a render later, each render laid
// out again. Whatever the list finds changed since is measured as before.
//
// The row that holds the focus stays drawn while it has it, however far the
// list scrolls from it: unmounted, it would take the focus with it and leave
// it on the page's body. It keeps its place, with spacers between it and the
// rows on screen (each row's `gapBefore`).

import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useRef,
  useState,
  type Key,
  type RefObject,
} from "react";
import {
  defaultRangeExtractor,
  elementScroll,
  observeElementOffset,
  observeElementRect,
  observeWindowOffset,
  observeWindowRect,
  useVirtualizer,
  windowScroll,
  type Range,
  type Rect,
  type VirtualItem,
  type Virtualizer,
} from "@tanstack/react-virtual";

/** Lists of up to this many rows render every row. */
export const VIRTUAL_ROWS_THRESHOLD = 40;

export interface VirtualRowsOptions {
  count: number;
  /** Height in pixels of a row not measured yet, gaps included. */
  estimateSize: (index: number) => number;
  /** A stable key per row, so measured heights follow rows that move. */
  getItemKey: (index: number) => Key;
  /** Rows rendered beyond each edge of the screen. */
  overscan?: number;
  /** Lists up to this many rows render every row. */
  threshold?: number;
  /**
   * The list's name: what it measured is kept under it when it unmounts,
   * and the list mounted again under it starts from that. One mounted list
   * per name.
   */
  keepAs?: string;
}

export interface VirtualRow {
  index: number;
  key: Key;
  /**
   * Height of a spacer to draw before the row, for rows not drawn between it
   * and the row above (the focused row kept drawn away from the screen).
   */
  gapBefore: number;
}

export interface VirtualRows<T extends HTMLElement> {
  /** Attach to the element that holds the rows. */
  listRef: RefObject<T | null>;
  /** Whether only some rows are rendered. */
  windowed: boolean;
  /** The rows to render, in order. */
  rows: VirtualRow[];
  /** Heights of the spacers before the first and after the last rendered row. */
  paddingTop: number;
  paddingBottom: number;
  /** Ref callback for each rendered row's outer element (which carries `data-index`). */
  measureRow: (element: Element | null) => void;
}

type Scroller = Element | Window;

/** What a named list had measured when it last unmounted. */
interface KeptMeasures {
  scrollerSize: Rect;
  scrollMargin: number;
  rows: VirtualItem[];
}

const keptMeasures = new Map<string, KeptMeasures>();

/** Forgets every named list's measures (for tests). */
export function forgetKeptMeasures(): void {
  keptMeasures.clear();
}

/**
 * The ancestor that scrolls the list: the nearest that may scroll vertically
 * and has more content than room, else the outermost that may scroll, else
 * the window. A box that lets only wide content scroll sideways (a table's
 * own container) grows with the rows, never has more content than room, and
 * so is passed over.
 */
export function scrollerOf(element: Element): Scroller {
  let outermost: Element | null = null;
  for (let node = element.parentElement; node; node = node.parentElement) {
    const overflow = getComputedStyle(node).overflowY;
    if (overflow !== "auto" && overflow !== "scroll" && overflow !== "overlay") continue;
    if (node.scrollHeight > node.clientHeight + 1) return node;
    outermost = node;
  }
  return outermost ?? window;
}

/** The row of the list (its child with `data-index`) that holds the node, if any. */
function rowHolding(list: Element, node: EventTarget | null): Element | null {
  if (!(node instanceof Node)) return null;
  let at: Node | null = node;
  while (at && at.parentNode !== list) at = at.parentNode;
  return at instanceof Element && at.hasAttribute("data-index") ? at : null;
}

// The page has the one window: told apart by what it is, not by its class
// (which a test's document may have from another realm).
const isTheWindow = (scroller: unknown): scroller is Window => scroller === window;

/** Where the list starts within the scroller's scrolled content. */
function offsetWithin(list: Element, scroller: Scroller): number {
  const top = list.getBoundingClientRect().top;
  if (isTheWindow(scroller)) return top + scroller.scrollY;
  return top - scroller.getBoundingClientRect().top - scroller.clientTop + scroller.scrollTop;
}

// The React binding types its scroller as an element; the observers below
// pick the window's or an element's by what the scroller is at run time.
type Rows = Virtualizer<Element, Element>;
const isWindow = (v: Rows) => isTheWindow(v.scrollElement);
const asWindow = (v: Rows) => v as unknown as Virtualizer<Window, Element>;

export function useVirtualRows<T extends HTMLElement>({
  count,
  estimateSize,
  getItemKey,
  overscan = 6,
  threshold = VIRTUAL_ROWS_THRESHOLD,
  keepAs,
}: VirtualRowsOptions): VirtualRows<T> {
  const windowed = count > threshold;
  const listRef = useRef<T | null>(null);
  const scrollerRef = useRef<Scroller | null>(null);
  const [kept] = useState(() => (keepAs === undefined ? undefined : keptMeasures.get(keepAs)));
  const [scrollMargin, setScrollMargin] = useState(kept?.scrollMargin ?? 0);
  const marginRef = useRef(scrollMargin);
  marginRef.current = scrollMargin;

  const remeasureMargin = useCallback(() => {
    const list = listRef.current;
    const scroller = scrollerRef.current;
    if (!list || !scroller) return;
    const margin = offsetWithin(list, scroller);
    setScrollMargin((current) => (Math.abs(current - margin) < 1 ? current : margin));
  }, []);

  // Before the virtualizer's own effects, so it finds the scroller in the
  // same commit; the list's offset is read again after every render, and on
  // scrolling, since what stands above the list can change without it.
  useLayoutEffect(() => {
    if (!windowed) return;
    const list = listRef.current;
    if (list && !scrollerRef.current) scrollerRef.current = scrollerOf(list);
    remeasureMargin();
  });

  // What stands above the list can change height with neither the list
  // rendering nor the scroller scrolling (figures that load above a memoised
  // table, a panel that opens): the list then moves under rows drawn for its
  // old place, and the screen shows blank spacer until the next scroll.
  // Every box between the list and its scroller changes size with it, so
  // their sizes are watched.
  useLayoutEffect(() => {
    const list = listRef.current;
    const scroller = scrollerRef.current;
    if (!windowed || !list || !scroller || typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(() => remeasureMargin());
    const outer = isTheWindow(scroller) ? null : scroller;
    for (let node = list.parentElement; node && node !== outer; node = node.parentElement) {
      observer.observe(node);
    }
    return () => observer.disconnect();
  }, [windowed, remeasureMargin]);

  // The row that holds the focus, by key, so that it is found again when
  // rows above it come or go; and the rows last drawn for the screen.
  const getItemKeyRef = useRef(getItemKey);
  getItemKeyRef.current = getItemKey;
  const focusedRef = useRef<{ key: Key; index: number } | null>(null);
  const screenRef = useRef({ start: 0, end: -1 });
  const [released, setReleased] = useState(0);

  useEffect(() => {
    if (!windowed) return;
    // A row kept drawn only for the focus goes once the focus leaves it.
    const follow = (row: Element | null) => {
      const before = focusedRef.current;
      const index = row ? Number(row.getAttribute("data-index")) : -1;
      focusedRef.current = row ? { index, key: getItemKeyRef.current(index) } : null;
      const screen = screenRef.current;
      if (
        before &&
        before.index !== index &&
        (before.index < screen.start || before.index > screen.end)
      ) {
        setReleased((n) => n + 1);
      }
    };
    // On the document: the list's element may be replaced while it is
    // windowed, and a focus that leaves the list lands somewhere else.
    const focusIn = (event: FocusEvent) => {
      const list = listRef.current;
      follow(list ? rowHolding(list, event.target) : null);
    };
    // A focus that goes nowhere (the page's body) has no focusin; the window
    // losing the focus leaves it where it was, and the row stays.
    let timer = 0;
    const focusOut = (event: FocusEvent) => {
      if (event.relatedTarget !== null) return;
      window.clearTimeout(timer);
      timer = window.setTimeout(() => {
        const list = listRef.current;
        if (!list?.contains(document.activeElement)) follow(null);
      }, 0);
    };
    document.addEventListener("focusin", focusIn);
    document.addEventListener("focusout", focusOut);
    return () => {
      document.removeEventListener("focusin", focusIn);
      document.removeEventListener("focusout", focusOut);
      window.clearTimeout(timer);
    };
  }, [windowed]);

  // The rows for the screen, and the focused row wherever it is.
  const rangeExtractor = useCallback(
    (range: Range) => {
      const indexes = defaultRangeExtractor(range);
      const start = indexes[0] ?? 0;
      const end = indexes[indexes.length - 1] ?? -1;
      screenRef.current = { start, end };
      const kept = focusedIndex(listRef.current, focusedRef, getItemKeyRef.current, range.count);
      if (kept === null || (kept >= start && kept <= end)) return indexes;
      return kept < start ? [kept, ...indexes] : [...indexes, kept];
    },
    // A new function makes the virtualizer ask again: the kept row is let go.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [released],
  );

  const virtualizer = useVirtualizer<Element, Element>({
    count,
    enabled: windowed,
    getScrollElement: () => scrollerRef.current as Element | null,
    estimateSize,
    getItemKey,
    overscan,
    rangeExtractor,
    scrollMargin,
    // Until the scroller is found, the one the list had last time.
    initialRect: kept?.scrollerSize,
    initialMeasurementsCache: kept?.rows,
    observeElementRect: (v, cb) =>
      isWindow(v) ? observeWindowRect(asWindow(v), cb) : observeElementRect(v, cb),
    observeElementOffset: (v, cb) =>
      isWindow(v) ? observeWindowOffset(asWindow(v), cb) : observeElementOffset(v, cb),
    scrollToFn: (offset, options, v) =>
      isWindow(v) ? windowScroll(offset, options, asWindow(v)) : elementScroll(offset, options, v),
    onChange: () => remeasureMargin(),
  });

  // Kept as the list unmounts: what it last measured, no reading of the page.
  useLayoutEffect(
    () => () => {
      const scrollerSize = virtualizer.scrollRect;
      if (keepAs === undefined || !windowed || !scrollerSize) return;
      keptMeasures.set(keepAs, {
        scrollerSize,
        scrollMargin: marginRef.current,
        rows: virtualizer.takeSnapshot(),
      });
    },
    [keepAs, windowed, virtualizer],
  );

  const noMeasure = useCallback(() => {}, []);
  if (!windowed) {
    const rows = Array.from({ length: count }, (_, index) => ({
      index,
      key: getItemKey(index),
      gapBefore: 0,
    }));
    return { listRef, windowed, rows, paddingTop: 0, paddingBottom: 0, measureRow: noMeasure };
  }

  const items = virtualizer.getVirtualItems();
  const first = items[0];
  const last = items[items.length - 1];
  const total = virtualizer.getTotalSize();
  return {
    listRef,
    windowed,
    rows: items.map(({ index, key, start }, at) => ({
      index,
      key: key as Key,
      gapBefore: at === 0 ? 0 : Math.max(0, start - items[at - 1]!.end),
    })),
    paddingTop: first ? Math.max(0, first.start - scrollMargin) : 0,
    // Before the scroller is known no row is rendered, but the spacer still
    // gives the list its height, so the box that is to scroll it overflows.
    paddingBottom: last ? Math.max(0, total - (last.end - scrollMargin)) : total,
    measureRow: virtualizer.measureElement,
  };
}

/**
 * The index of the row that holds the document's focus, found by the key it
 * had when it took it; null once the focus has left the list (or the row).
 */
function focusedIndex(
  list: Element | null,
  focused: { current: { key: Key; index: number } | null },
  keyOf: (index: number) => Key,
  count: number,
): number | null {
  const row = focused.current;
  if (!row) return null;
  if (!list?.contains(document.activeElement)) {
    focused.current = null;
    return null;
  }
  if (row.index < count && keyOf(row.index) === row.key) return row.index;
  for (let index = 0; index < count; index += 1) {
    if (keyOf(index) === row.key) {
      row.index = index;
      return index;
    }
  }
  return null;
}
