// What the table and card entries of the bookings list share: their
// properties, the selection boxes, the time-left cell and the badges.

import { Pause } from "lucide-react";
import type { Booking } from "@/data/records";
import { Badge } from "@/ui/badge";
import { Checkbox } from "@/ui/checkbox";
import { entryToggleIds, type BookingEntry } from "./bookingListEntries";
import type { BookingListActions } from "./BookingListTypes";
import { SessionCountdown } from "./SessionCountdown";

export const SELECTED = "bg-blue-500/10";

export interface BookingEntryProps {
  entry: BookingEntry<Booking>;
  /** The selected booking ids; an entry looks only at its own. */
  selected: ReadonlySet<string>;
  onToggleSelection?: (id: string) => void;
  actions: BookingListActions;
  showDateColumn: boolean;
  showTypeColumn: boolean;
  onFillDetails: (booking: Booking) => void;
  onChangeSeat: (booking: Booking) => void;
}

/**
 * Whether an entry would show the same: the same bookings (by identity),
 * callbacks and columns, and the same selection of its own bookings. A
 * selection elsewhere in the list does not render this entry again.
 */
export function sameEntry(a: BookingEntryProps, b: BookingEntryProps): boolean {
  const before = a.entry.bookings;
  const after = b.entry.bookings;
  return (
    a.entry.key === b.entry.key &&
    a.entry.grouped === b.entry.grouped &&
    before.length === after.length &&
    before.every((booking, i) => booking === after[i]) &&
    after.every((booking) => a.selected.has(booking.id) === b.selected.has(booking.id)) &&
    a.onToggleSelection === b.onToggleSelection &&
    a.actions === b.actions &&
    a.showDateColumn === b.showDateColumn &&
    a.showTypeColumn === b.showTypeColumn &&
    a.onFillDetails === b.onFillDetails &&
    a.onChangeSeat === b.onChangeSeat
  );
}

export const isEntrySelected = (entry: BookingEntry<Booking>, selected: ReadonlySet<string>) =>
  entry.bookings.every((b) => selected.has(b.id));

export function EntryCheckbox({
  entry,
  selected,
  onToggleSelection,
}: Pick<BookingEntryProps, "entry" | "selected" | "onToggleSelection">) {
  return (
    <Checkbox
      data-testid={`checkbox-session-${entry.key}`}
      checked={isEntrySelected(entry, selected)}
      disabled={!onToggleSelection}
      onCheckedChange={() =>
        entryToggleIds(entry.bookings, selected).forEach((id) => onToggleSelection?.(id))
      }
      aria-label="Select entry"
    />
  );
}

export function RowCheckbox({
  booking,
  selected,
  onToggleSelection,
}: { booking: Booking } & Pick<BookingEntryProps, "selected" | "onToggleSelection">) {
  return (
    <Checkbox
      data-testid={`checkbox-booking-${booking.id}`}
      checked={selected.has(booking.id)}
      disabled={!onToggleSelection}
      onCheckedChange={() => onToggleSelection?.(booking.id)}
      aria-label={`Select ${booking.seatName}`}
    />
  );
}

export function TimeLeft({ booking }: { booking: Booking }) {
  if (booking.status === "running") return <SessionCountdown endTime={booking.endTime} />;
  if (booking.status === "paused") {
    return (
      <span className="inline-flex items-center gap-1 text-yellow-600">
        <Pause className="h-3.5 w-3.5" /> Paused
      </span>
    );
  }
  return <span>-</span>;
}

export function PromotionBadges({ booking }: { booking: Booking }) {
  return (
    <>
      {(booking.manualDiscountPercentage ?? 0) > 0 && (
        <Badge variant="secondary">{booking.manualDiscountPercentage}% Discount</Badge>
      )}
      {booking.manualFreeHours && (
        <Badge variant="secondary">+{booking.manualFreeHours} Free</Badge>
      )}
    </>
  );
}
