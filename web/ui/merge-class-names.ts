import { clsx, type ClassValue } from "clsx";
import { lazy, type ComponentType } from "react";
import { mergedAhead } from "./merged-ahead";

// tailwind-merge (most of it its table of every utility) is not part of
// what the sign-in page loads before it paints: it loads a second after that
// page has drawn, and every screen drawn after it waits for it (lazyScreen).
// Until then the sign-in page's own merges come from merged-ahead.ts, worked
// out by tailwind-merge beforehand.
let twMerge: ((classes: string) => string) | null = null;
let loading: Promise<void> | null = null;

/**
 * Joins class values, skipping empty and false ones. Where two utility
 * classes set the same property the later one wins, so a caller's classes
 * (always passed last) override the kit's own.
 */
export function mergeClassNames(...values: ClassValue[]): string {
  const joined = clsx(values);
  return twMerge ? twMerge(joined) : (mergedAhead[joined] ?? joined);
}

/** Loads the class merging; a failed load is tried again on the next call. */
export function loadClassMerging(): Promise<void> {
  loading ??= import("tailwind-merge").then(
    (module) => {
      twMerge = module.twMerge;
    },
    (error: unknown) => {
      loading = null;
      throw error;
    },
  );
  return loading;
}

/**
 * React's lazy for a screen, dialog or toaster drawn after the sign-in page:
 * its code and the class merging load together.
 */
export function lazyScreen<P extends object>(
  load: () => Promise<ComponentType<P>>,
): ComponentType<P> {
  return lazy(async () => {
    const [component] = await Promise.all([load(), loadClassMerging()]);
    return { default: component };
  });
}
