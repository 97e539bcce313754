// The seat quantity typed in a field (the add-category dialog's "Initial
// quantity", the setup wizard's "Quantity"): a whole number written in
// digits. Anything else is refused rather than cut down to one: "2.5",
// "-1" and "1e3" are not 2, 0 and 1 seats.

import { NOT_A_SEAT_COUNT, seatCountProblem } from "./seatNames";

/** The seats typed: 0 for an empty field, null when the text is not a whole number of them. */
export function readSeatQuantity(typed: string): number | null {
  const text = typed.trim();
  if (text === "") return 0;
  return /^\d+$/.test(text) ? Number(text) : null;
}

/** Why the typed quantity cannot be a new category's seats, or null when it can. */
export function seatQuantityProblem(typed: string): string | null {
  const count = readSeatQuantity(typed);
  return count === null ? NOT_A_SEAT_COUNT : seatCountProblem(count);
}
