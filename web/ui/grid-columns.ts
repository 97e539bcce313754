// How many columns a responsive grid has now, read from the style sheet
// rather than repeated here: give `probeRef` to an empty element that
// carries the grid's classes (and no height) in the grid's place, and
// `columns` follows its column count as the window's width changes. A grid
// drawn as one grid per row of that many items (so that only the rows near
// the screen need to be in the document) then lays out as the single grid
// would.

import { useCallback, useState } from "react";

const lastColumns = new Map<string, number>();

export interface GridColumns<T extends HTMLElement> {
  /** Ref callback for the probe; the count is read whenever a probe appears. */
  probeRef: (element: T | null) => void | (() => void);
  columns: number;
}

/** The number of column tracks of a grid element (at least 1). */
export function columnCount(element: Element): number {
  const tracks = getComputedStyle(element).gridTemplateColumns.trim();
  if (tracks === "" || tracks === "none") return 1;
  return Math.max(1, tracks.split(/\s+/).length);
}

/**
 * `key` names the grid: a grid drawn again (its page opened again) starts
 * from the count it last had instead of `fallback`, so it is not drawn once
 * with the wrong rows.
 */
export function useGridColumns<T extends HTMLElement>(key: string, fallback = 1): GridColumns<T> {
  const [columns, setColumns] = useState(() => lastColumns.get(key) ?? fallback);
  // The probe may come later than the first drawing (after a loading state).
  // It is read as it is attached, before the page is painted; the count is
  // state only so that a different one draws the rows again: a probe that
  // confirms the count held renders nothing more.
  const probeRef = useCallback(
    (probe: T | null) => {
      if (!probe) return;
      const read = () => {
        const count = columnCount(probe);
        lastColumns.set(key, count);
        setColumns(count);
      };
      read();
      if (typeof ResizeObserver === "undefined") return;
      const observer = new ResizeObserver(read);
      observer.observe(probe);
      return () => observer.disconnect();
    },
    [key],
  );
  return { probeRef, columns };
}

/** `items` cut into rows of `columns`. */
export function gridRows<T>(items: readonly T[], columns: number): T[][] {
  const rows: T[][] = [];
  for (let at = 0; at < items.length; at += columns) rows.push(items.slice(at, at + columns));
  return rows;
}
