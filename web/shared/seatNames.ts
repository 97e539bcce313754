// Seat names: "<category>-<n>", the category exactly as stored and the
// seat's position counted from 1 (e.g. "PC-7", "Pool Table-3").

export type SeatName = string;

export function formatSeatName(category: string, seatNumber: number): SeatName {
  return `${category}-${seatNumber}`;
}

/** The seat number at the end of a name ("PS5-12" -> 12), or null when it ends in no digits. */
export function seatNumberFromName(name: string): number | null {
  const match = /(\d+)\s*$/.exec(name);
  return match ? Number(match[1]) : null;
}

/** "<category>-1" to "<category>-<count>", as new categories get them. */
export function defaultSeatNames(category: string, count: number): SeatName[] {
  const length = Math.max(0, Math.trunc(Number.isFinite(count) ? count : 0));
  return Array.from({ length }, (_, i) => formatSeatName(category, i + 1));
}

/** The most seats one category can have: a larger café is not this program's. */
export const MAX_SEATS_PER_CATEGORY = 500;
export const TOO_MANY_SEATS = `At most ${MAX_SEATS_PER_CATEGORY} seats per category`;
export const NOT_A_SEAT_COUNT = `A seat quantity is a whole number from 0 to ${MAX_SEATS_PER_CATEGORY}`;

/**
 * Why `count` cannot be a category's seat quantity, or null when it can.
 * The limit holds a quantity being raised above it: a category stored with
 * more (earlier builds let the setup wizard keep 800) keeps its `stored`
 * count through every save and may always be lowered.
 */
export function seatCountProblem(count: unknown, stored?: number | null): string | null {
  if (typeof count !== "number" || !Number.isInteger(count) || count < 0) return NOT_A_SEAT_COUNT;
  if (count <= MAX_SEATS_PER_CATEGORY) return null;
  return typeof stored === "number" && count <= stored ? null : TOO_MANY_SEATS;
}
