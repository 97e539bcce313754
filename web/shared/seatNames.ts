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
