import { clsx, type ClassValue } from "clsx";
import { twMerge } from "tailwind-merge";

/**
 * Joins class values, skipping empty and false ones. Where two utility
 * classes set the same property the later one wins, so a caller's classes
 * (always passed last) override the kit's own.
 */
export function mergeClassNames(...values: ClassValue[]): string {
  return twMerge(clsx(values));
}
