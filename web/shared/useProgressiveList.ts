// Long lists draw their first items at once and the rest as the user
// scrolls towards them: a marker after the last drawn item asks for the next
// slice when it comes near the screen. Nothing runs while the list rests.

import { useEffect, useRef, useState, type RefObject } from "react";

export interface ProgressiveList<T> {
  shown: readonly T[];
  /** Put on an element after the last shown item; absent when all are shown. */
  markerRef: RefObject<HTMLElement | null>;
  hasMore: boolean;
}

export function useProgressiveList<T>(
  items: readonly T[],
  firstSlice = 100,
  nextSlice = 200,
): ProgressiveList<T> {
  const [state, setState] = useState({ items, count: firstSlice });
  // A new list starts again from its first slice.
  const count = state.items === items ? state.count : firstSlice;
  if (state.items !== items) setState({ items, count: firstSlice });

  const markerRef = useRef<HTMLElement | null>(null);
  const hasMore = count < items.length;

  useEffect(() => {
    const marker = markerRef.current;
    if (!hasMore || !marker || typeof IntersectionObserver === "undefined") return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) {
          setState((current) => ({ ...current, count: current.count + nextSlice }));
        }
      },
      { rootMargin: "800px 0px" },
    );
    observer.observe(marker);
    return () => observer.disconnect();
  }, [hasMore, count, nextSlice]);

  return { shown: hasMore ? items.slice(0, count) : items, markerRef, hasMore };
}
