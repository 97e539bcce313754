// Long lists and tables draw only the rows on screen (and a few beyond), with
// blank space standing in for the rest, so a year of rows costs the document
// what a screenful does. Rows are measured as they are drawn, so they may
// differ in height and change it (an accordion item that opens).
//
// The list scrolls with the nearest ancestor that scrolls vertically (the
// app's main area, or a scroll box of the page's own); content above the
// list inside that ancestor is allowed and followed when it changes size.

import { useVirtualizer, type VirtualItem } from "@tanstack/react-virtual";
import { useCallback, useLayoutEffect, useState, type Key } from "react";

export interface VirtualRowsOptions {
  count: number;
  /** A row's height in px before it is drawn and measured. */
  estimateSize: number;
  /** A stable key per row, so measured heights follow the rows when the list changes. */
  getItemKey: (index: number) => Key;
  /** Rows drawn beyond each edge of the screen. */
  overscan?: number;
}

export interface VirtualRows<E extends HTMLElement> {
  /** Put on the element that holds the rows (a tbody, a list). */
  listRef: (node: E | null) => void;
  /** The rows to draw, in order: `index` into the list, `key` from `getItemKey`. */
  items: VirtualItem[];
  /** Blank px before the first drawn row and after the last. */
  before: number;
  after: number;
  /** Put on each drawn row, which also carries `data-index={item.index}`. */
  measureRow: (node: Element | null) => void;
}

const scrolls = (el: Element) => /(auto|scroll|overlay)/.test(getComputedStyle(el).overflowY);

/**
 * The nearest ancestor that scrolls vertically: one that has more content
 * than room, else the outermost that may scroll. A box that only lets wide
 * content scroll sideways (a table's own container) grows with the rows, so
 * it never has more content than room and is passed over.
 */
export function findScrollParent(node: Element): HTMLElement | null {
  let outermost: HTMLElement | null = null;
  for (let el = node.parentElement; el; el = el.parentElement) {
    if (!scrolls(el)) continue;
    if (el.scrollHeight > el.clientHeight + 1) return el;
    outermost = el;
  }
  return outermost ?? (document.scrollingElement as HTMLElement | null);
}

/** Where `list` starts inside `scroller`'s scrolled content, in px. */
function offsetWithin(list: Element, scroller: HTMLElement): number {
  return (
    list.getBoundingClientRect().top -
    scroller.getBoundingClientRect().top -
    scroller.clientTop +
    scroller.scrollTop
  );
}

export function useVirtualRows<E extends HTMLElement>({
  count,
  estimateSize,
  getItemKey,
  overscan = 6,
}: VirtualRowsOptions): VirtualRows<E> {
  const [list, setList] = useState<E | null>(null);
  const [scroller, setScroller] = useState<HTMLElement | null>(null);
  const [margin, setMargin] = useState(0);

  // The scroll parent can change once the rows make it overflow.
  useLayoutEffect(() => {
    if (!list) return;
    const found = findScrollParent(list);
    if (found !== scroller) setScroller(found);
  }, [list, scroller, count]);

  // Follow the list's place in the scroller while anything in it changes size.
  useLayoutEffect(() => {
    if (!list || !scroller) return;
    const update = () => setMargin(Math.max(0, Math.round(offsetWithin(list, scroller))));
    update();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(update);
    observer.observe(scroller);
    for (const child of Array.from(scroller.children)) observer.observe(child);
    return () => observer.disconnect();
  }, [list, scroller]);

  const virtualizer = useVirtualizer<HTMLElement, Element>({
    count,
    getScrollElement: () => scroller,
    estimateSize: () => estimateSize,
    getItemKey,
    overscan,
    scrollMargin: margin,
  });

  const items = virtualizer.getVirtualItems();
  const total = virtualizer.getTotalSize();
  const first = items[0];
  const last = items[items.length - 1];
  const listRef = useCallback((node: E | null) => setList(node), []);
  return {
    listRef,
    items,
    before: first ? Math.max(0, first.start - margin) : 0,
    // Before the scroller is known nothing is drawn, but the blank space
    // still makes a long list overflow the box that is to scroll it.
    after: last ? Math.max(0, total - (last.end - margin)) : total,
    measureRow: virtualizer.measureElement,
  };
}
