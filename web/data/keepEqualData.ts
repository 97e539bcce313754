import { dequal } from "dequal";

/**
 * Structural sharing for a read of many rows (React Query's
 * `structuralSharing`): the data held when the new answer equals it, else
 * the new answer. The query's own sharing copies every row it walks and,
 * for rows that hold Dates, shares none of them in the end: on a year of
 * booking history each refetch kept the page's thread busy for about half a
 * second, and the page then grouped the year again. Compared without
 * copying, an unchanged answer costs a few milliseconds and leaves the page
 * as it was.
 */
export function keepEqualData<T>(previous: unknown, next: T): T {
  return previous !== undefined && dequal(previous, next) ? (previous as T) : next;
}
