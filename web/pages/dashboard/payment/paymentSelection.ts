// Which bookings a payment may cover. A payment takes individual bookings or
// the bookings of one group, never both; a split payment takes one booking
// or one whole group, since its parts are stored on every booking paid.

import type { Booking } from "@/data/records";
import { bookingTotal } from "@/data/paymentSplit";
import type { ToastFields } from "@/ui/toast-store";

type Selectable = Pick<Booking, "id" | "groupId">;

export type SelectionResult = { ok: true } | { ok: false; toast: ToastFields };

const refuse = (title: string, description: string): SelectionResult => ({
  ok: false,
  toast: { title, description, variant: "destructive" },
});

/**
 * The selected bookings that still exist, in selection order. Totals, checks
 * and the payment write all use this one set.
 */
export function selectedBookings<B extends Pick<Booking, "id">>(
  selection: Iterable<string>,
  bookings: readonly B[],
): B[] {
  const byId = new Map(bookings.map((b) => [b.id, b]));
  const result: B[] = [];
  for (const id of selection) {
    const booking = byId.get(id);
    if (booking) result.push(booking);
  }
  return result;
}

/** Whether one more booking may join the selection. */
export function canSelect(booking: Selectable, selected: readonly Selectable[]): SelectionResult {
  const groupOfFirst = selected.find((b) => b.groupId)?.groupId ?? null;
  if (booking.groupId && selected.some((b) => b.groupId !== booking.groupId)) {
    return refuse(
      "Select one group at a time",
      "A group payment must contain only the devices in that group.",
    );
  }
  if (!booking.groupId && groupOfFirst) {
    return refuse(
      "Select one group or individuals",
      "Clear the group selection before selecting individual bookings.",
    );
  }
  return { ok: true };
}

/** The check before the payment dialog opens and again before a full payment. */
export function checkPaymentSelection(selected: readonly Selectable[]): SelectionResult {
  const groups = new Set(selected.flatMap((b) => (b.groupId ? [b.groupId] : [])));
  if (groups.size > 1) {
    return refuse(
      "Select one group at a time",
      "Payment can include bookings from only one group.",
    );
  }
  if (groups.size === 1 && selected.some((b) => !b.groupId)) {
    return refuse(
      "Mixed selection not allowed",
      "Select either one existing group or individual bookings, not both.",
    );
  }
  return { ok: true };
}

/**
 * A split payment covers one booking, or every booking of one group: the
 * selection must be a whole group as the full list holds it.
 */
export function canSplit(
  selected: readonly Selectable[],
  bookings: readonly Selectable[],
): boolean {
  if (selected.length === 1) return true;
  if (selected.length === 0) return false;
  const group = selected[0]?.groupId;
  if (!group || selected.some((b) => b.groupId !== group)) return false;
  const ids = new Set(selected.map((b) => b.id));
  return bookings.filter((b) => b.groupId === group).every((b) => ids.has(b.id));
}

export const SPLIT_UNAVAILABLE: ToastFields = {
  title: "Split payment unavailable",
  description:
    "Split payment is available for one booking or one complete group. Several separate bookings, multiple groups or mixed selections are not allowed.",
  variant: "destructive",
};

export function selectionTotal(selected: readonly Pick<Booking, "price" | "foodOrders">[]): number {
  return selected.reduce((sum, b) => sum + bookingTotal(b), 0);
}

export interface CustomerSummary {
  customerName: string;
  amount: number;
  seats: string[];
}

/** The payment dialog's summary: per customer, in order of first appearance. */
export function customerSummaries(
  selected: readonly Pick<Booking, "customerName" | "seatName" | "price" | "foodOrders">[],
): CustomerSummary[] {
  const byName = new Map<string, CustomerSummary>();
  for (const b of selected) {
    let summary = byName.get(b.customerName);
    if (!summary) {
      summary = { customerName: b.customerName, amount: 0, seats: [] };
      byName.set(b.customerName, summary);
    }
    summary.amount += bookingTotal(b);
    summary.seats.push(b.seatName);
  }
  return [...byName.values()];
}

export const plural = (n: number, word: string) => `${n} ${word}${n === 1 ? "" : "s"}`;
