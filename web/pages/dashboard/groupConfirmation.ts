// The texts of the confirmations a group's End All and Delete Entry (All)
// ask: the group by its code and the seats concerned, or by its seats alone
// when the bookings carry no code.

import type { Booking } from "@/data/records";
import { endableOf } from "./sessionLifecycle";

/** The seats in seat order. */
function seatsOf(bookings: readonly Booking[]): string {
  return [...bookings]
    .sort((a, b) => a.seatNumber - b.seatNumber)
    .map((b) => b.seatName)
    .join(", ");
}

/** "group <code> (<seats>)", or the seats alone without a code. */
function groupName(group: readonly Booking[], seats: readonly Booking[]): string {
  const code = group.find((b) => b.groupCode)?.groupCode;
  return code ? `group ${code} (${seatsOf(seats)})` : seatsOf(seats);
}

/** End All names only the seats it will end. */
export function endGroupDescription(group: readonly Booking[]): string {
  return `End every running, paused and upcoming session of ${groupName(group, endableOf(group))}?`;
}

export function deleteGroupDescription(group: readonly Booking[]): string {
  return `Delete every booking of ${groupName(group, group)}? This cannot be undone.`;
}
