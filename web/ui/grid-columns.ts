// How many columns a responsive grid has now, read from the style sheet
// rather than repeated here: attach `probeRef` to an empty element that
// carries the grid's classes (and no height) in the grid's place, and
// `columns` follows its column count as the window's width changes. A grid
// drawn as one grid per row of that many items (so that only the rows near
// the screen need to be in the document) then lays out as the single grid
// would.

import { useLayoutEffect, useRef, useState, type RefObject } from "react";

export interface GridColumns<T extends HTMLElement> {
  probeRef: RefObject<T | null>;
  columns: number;
}

/** The number of column tracks of a grid element (at least 1). */
export function columnCount(element: Element): number {
  const tracks = getComputedStyle(element).gridTemplateColumns.trim();
  if (tracks === "" || tracks === "none") return 1;
  return Math.max(1, tracks.split(/\s+/).length);
}

export function useGridColumns<T extends HTMLElement>(fallback = 1): GridColumns<T> {
  const probeRef = useRef<T | null>(null);
  const [columns, setColumns] = useState(fallback);
  useLayoutEffect(() => {
    const probe = probeRef.current;
    if (!probe) return;
    const read = () => setColumns(columnCount(probe));
    read();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(read);
    observer.observe(probe);
    return () => observer.disconnect();
  }, []);
  return { probeRef, columns };
}

/** `items` cut into rows of `columns`. */
export function gridRows<T>(items: readonly T[], columns: number): T[][] {
  const rows: T[][] = [];
  for (let at = 0; at < items.length; at += columns) rows.push(items.slice(at, at + columns));
  return rows;
}
