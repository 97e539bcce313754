// How the bookings list arranges what it is given: the search (which keeps a
// group whole), one entry per group or lone booking, the entries' order and
// the amounts shown beside them.

import type { Booking } from "@/data/records";
import { bookingTotal } from "@/data/paymentSplit";

export type ListBooking = Pick<
  Booking,
  "id" | "groupId" | "seatName" | "customerName" | "whatsappNumber" | "status" | "startTime"
> &
  Partial<Booking>;

export interface BookingEntry<B extends ListBooking = Booking> {
  /** The group id for a group, else the booking id. */
  key: string;
  grouped: boolean;
  bookings: B[];
}

/** Matching bookings plus every booking of a matching booking's group, in the given order. */
export function searchBookings<B extends ListBooking>(bookings: readonly B[], text: string): B[] {
  const query = text.trim().toLowerCase();
  if (query === "") return [...bookings];
  const typed = text.trim();
  const matches = (b: B) =>
    (b.seatName ?? "").toLowerCase().includes(query) ||
    (b.customerName ?? "").toLowerCase().includes(query) ||
    (b.whatsappNumber ?? "").includes(typed);
  const groups = new Set(bookings.filter(matches).flatMap((b) => (b.groupId ? [b.groupId] : [])));
  return bookings.filter((b) => matches(b) || (b.groupId !== null && groups.has(b.groupId)));
}

const RANKS: Record<string, number> = {
  running: 0,
  paused: 0,
  active: 0,
  upcoming: 1,
  scheduled: 1,
  expired: 2,
  completed: 2,
};

export function entryStatusRank(status: string): number {
  return RANKS[status.toLowerCase()] ?? 1;
}

function startOf(b: ListBooking): number {
  const t = new Date(b.startTime).getTime();
  return Number.isNaN(t) ? 0 : t;
}

/** The entry's booking that starts last (the first of equals). */
export function latestStarting<B extends ListBooking>(entry: BookingEntry<B>): B | undefined {
  return entry.bookings.reduce<B | undefined>(
    (latest, b) => (latest === undefined || startOf(b) > startOf(latest) ? b : latest),
    undefined,
  );
}

/** Groups in order of first appearance, lone bookings as their own entries, then sorted. */
export function bookingEntries<B extends ListBooking>(bookings: readonly B[]): BookingEntry<B>[] {
  const entries: BookingEntry<B>[] = [];
  const byGroup = new Map<string, BookingEntry<B>>();
  for (const booking of bookings) {
    if (booking.groupId) {
      let entry = byGroup.get(booking.groupId);
      if (!entry) {
        entry = { key: booking.groupId, grouped: true, bookings: [] };
        byGroup.set(booking.groupId, entry);
        entries.push(entry);
      }
      entry.bookings.push(booking);
    } else {
      entries.push({ key: booking.id, grouped: false, bookings: [booking] });
    }
  }
  const sortKey = (entry: BookingEntry<B>) => {
    const latest = latestStarting(entry);
    return { rank: entryStatusRank(latest?.status ?? ""), start: latest ? startOf(latest) : 0 };
  };
  const keyed = entries.map((entry) => ({ entry, ...sortKey(entry) }));
  keyed.sort((a, b) => a.rank - b.rank || b.start - a.start);
  return keyed.map((k) => k.entry);
}

/** A booking's amount: price plus its food lines. */
export function bookingAmount(booking: Pick<Booking, "price" | "foodOrders">): number {
  return bookingTotal(booking);
}

export function entryTotal(entry: BookingEntry<Booking>): number {
  return entry.bookings.reduce((sum, b) => sum + bookingAmount(b), 0);
}

export const PENDING_CUSTOMER = "Pending customer";

export function isPendingCustomer(booking: Pick<Booking, "customerName">): boolean {
  return booking.customerName === PENDING_CUSTOMER;
}

/** "₹" and the amount to the nearest whole rupee. */
export function rupees(amount: number): string {
  return `₹${Math.round(Number.isFinite(amount) ? amount : 0)}`;
}

/** The ids a group pause acts on: the running bookings only, so paused ones stay paused. */
export function pausableIds(bookings: readonly Pick<Booking, "id" | "status">[]): string[] {
  return bookings.filter((b) => b.status === "running").map((b) => b.id);
}

/** The ids an entry's check box toggles: the unselected ones, or all when all are selected. */
export function entryToggleIds(
  bookings: readonly Pick<Booking, "id">[],
  selected: ReadonlySet<string>,
): string[] {
  const all = bookings.every((b) => selected.has(b.id));
  return bookings.filter((b) => (all ? selected.has(b.id) : !selected.has(b.id))).map((b) => b.id);
}
