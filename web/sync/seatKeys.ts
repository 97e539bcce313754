// How the listing recognises a seat: by a key taken from a seat-list entry
// or a booking, compared as text or by the seat number at its end.

type Entry = unknown;

const KEY_MEMBERS = ["seatName", "seat_name", "name", "seatNumber", "seat_number", "id"] as const;
export const NAME_MEMBERS = ["name", "seatName", "seat_name", "seatNumber", "seat_number"] as const;

/** Empty text for a missing value, else the value's text form. */
export function textOf(value: unknown): string {
  return value === undefined || value === null ? "" : String(value);
}

/** A seat stored as bare text (or a bare number) rather than an object. */
export function isPlainSeat(entry: Entry): entry is string | number {
  return typeof entry === "string" || typeof entry === "number";
}

/** The first of `members` that `entry` holds (not undefined or null). */
export function firstPresent(entry: Entry, members: readonly string[]): unknown {
  if (!entry || typeof entry !== "object") return undefined;
  const record = entry as Record<string, unknown>;
  for (const member of members) {
    const value = record[member];
    if (value !== undefined && value !== null) return value;
  }
  return undefined;
}

/**
 * The seat key: trimmed and lower case, from the first present member among
 * seatName, seat_name, name, seatNumber, seat_number and id. A seat stored
 * as plain text is keyed by that text.
 */
export function seatKey(entry: Entry): string {
  if (isPlainSeat(entry)) return String(entry).trim().toLowerCase();
  return textOf(firstPresent(entry, KEY_MEMBERS)).trim().toLowerCase();
}

/** The digits ending the key without leading zeros ("0" for zeros alone); "" when none. */
export function seatNumberOf(key: string): string {
  const digits = /(\d+)$/.exec(key)?.[1];
  if (digits === undefined) return "";
  return digits.replace(/^0+/, "") || "0";
}

/** Both keys non-empty, and equal or ending in the same seat number. */
export function keysMatch(a: string, b: string): boolean {
  if (a === "" || b === "") return false;
  if (a === b) return true;
  const na = seatNumberOf(a);
  return na !== "" && na === seatNumberOf(b);
}
