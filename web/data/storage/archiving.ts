// Moving finished, paid bookings into the booking history. A booking is
// copied and removed in one all-or-nothing execute, so a live booking is
// deleted only when its own copy was written.

import { runAllOrNothing, type Statement } from "../allOrNothing";
import { getDatabase, type SqlValue } from "../database";
import { isDesktopShell } from "../desktopShell";
import { generateId } from "../generateId";
import { mapBookingRow, toDateOrNull } from "../mappers";
import type { Booking } from "../records";
import { toSqlFlag, toSqlTime, toSqlValue } from "../sqlValue";
import { buildInsert } from "../statements";

export const ARCHIVE_WITHOUT_PAYMENT_MESSAGE =
  "Cannot archive booking: Payment method must be selected first";

/** A history copy as written: the booking's fields, its own id and the archive time. */
export type ArchivedBooking = Booking & { bookingId: string; archivedAt: string };

const ARCHIVE_STATUSES = new Set(["running", "expired", "completed"]);

/** JSON text of the value (null as the JSON null); the fallback when absent. */
const orJson = (value: unknown, fallback: unknown): SqlValue =>
  JSON.stringify(value === undefined ? fallback : value);
const flag = (value: unknown): SqlValue => toSqlFlag(value) ?? 0;

/** The history insert for one booking: 35 columns in table order. */
export function historyInsert(
  booking: Booking,
  id: string,
  archivedAt: string,
  status: string = booking.status,
): Statement {
  return buildInsert("booking_history", [
    ["id", id],
    ["booking_id", booking.id],
    ["booking_code", toSqlValue(booking.bookingCode)],
    ["group_id", toSqlValue(booking.groupId)],
    ["group_code", toSqlValue(booking.groupCode)],
    ["category", toSqlValue(booking.category)],
    ["seat_number", toSqlValue(booking.seatNumber)],
    ["seat_name", toSqlValue(booking.seatName)],
    ["customer_name", toSqlValue(booking.customerName)],
    ["whatsapp_number", toSqlValue(booking.whatsappNumber)],
    ["start_time", toSqlTime(booking.startTime)],
    ["end_time", toSqlTime(booking.endTime)],
    ["price", toSqlValue(booking.price)],
    ["status", status],
    ["booking_type", orJson(booking.bookingType, [])],
    ["paused_remaining_time", toSqlValue(booking.pausedRemainingTime)],
    ["person_count", toSqlValue(booking.personCount)],
    ["payment_method", toSqlValue(booking.paymentMethod)],
    ["cash_amount", toSqlValue(booking.cashAmount)],
    ["upi_amount", toSqlValue(booking.upiAmount)],
    ["payment_status", toSqlValue(booking.paymentStatus)],
    ["last_payment_action", orJson(booking.lastPaymentAction, null)],
    ["food_orders", orJson(booking.foodOrders, [])],
    ["original_price", toSqlValue(booking.originalPrice)],
    ["discount_applied", toSqlValue(booking.discountApplied)],
    ["bonus_hours_applied", toSqlValue(booking.bonusHoursApplied)],
    ["promotion_details", orJson(booking.promotionDetails, null)],
    ["is_promotional_discount", flag(booking.isPromotionalDiscount)],
    ["is_promotional_bonus", flag(booking.isPromotionalBonus)],
    ["manual_discount_percentage", toSqlValue(booking.manualDiscountPercentage)],
    ["manual_free_hours", toSqlValue(booking.manualFreeHours)],
    ["discount", toSqlValue(booking.discount)],
    ["bonus", toSqlValue(booking.bonus)],
    ["created_at", toSqlTime(booking.createdAt)],
    ["archived_at", archivedAt],
  ]);
}

const hasPaymentMethod = (method: unknown) => typeof method === "string" && method.trim() !== "";

/** Copies a booking into the history; the live booking stays. */
export async function archiveBooking(booking: Booking): Promise<ArchivedBooking> {
  if (!booking.paymentMethod) throw new Error(ARCHIVE_WITHOUT_PAYMENT_MESSAGE);
  const id = generateId();
  const archivedAt = new Date().toISOString();
  const insert = historyInsert(booking, id, archivedAt);
  const db = await getDatabase();
  await db.execute(insert.sql, insert.values);
  return { ...booking, id, bookingId: booking.id, archivedAt };
}

/**
 * Copies the booking and removes the live row in one all-or-nothing write;
 * the copy is made only while the live row is there, so passes that run at
 * once (two Refresh clicks) move each booking once. Whether it was moved.
 */
async function moveToHistory(
  booking: Booking,
  archivedAt: string,
  status?: string,
): Promise<boolean> {
  const db = await getDatabase();
  const insert = historyInsert(booking, generateId(), archivedAt, status);
  // The browser stub runs one plain statement at a time on one thread.
  const copy = isDesktopShell()
    ? {
        sql:
          insert.sql.replace(/ VALUES \((.*)\)$/, (_, list: string) => ` SELECT ${list}`) +
          ` WHERE EXISTS (SELECT 1 FROM bookings WHERE id = $${insert.values!.length + 1})`,
        values: [...insert.values!, booking.id],
      }
    : insert;
  const changed = await runAllOrNothing(db, [
    copy,
    { sql: "DELETE FROM bookings WHERE id = $1", values: [booking.id] },
  ]);
  return changed > 0;
}

/**
 * Moves, as "expired", every paid booking with a payment method that is
 * running, expired or completed and whose end has passed. A failure stops
 * the pass: bookings already moved stay moved, the failing one stays live.
 */
export async function archiveExpiredBookings(): Promise<{ count: number }> {
  const now = new Date();
  const archivedAt = now.toISOString();
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM bookings");
  let count = 0;
  for (const row of rows) {
    const end = toDateOrNull(row.end_time);
    if (!end || end.getTime() >= now.getTime()) continue;
    if (!ARCHIVE_STATUSES.has(String(row.status))) continue;
    if (row.payment_status !== "paid" || !hasPaymentMethod(row.payment_method)) continue;
    if (await moveToHistory(mapBookingRow(row)!, archivedAt, "expired")) count += 1;
  }
  return { count };
}

/**
 * Moves each given paid booking whose end has passed into the history with
 * its own status. Missing, unpaid, unfinished or method-less bookings are
 * skipped; a failed move stops the pass with its error.
 */
export async function archivePaidBookings(ids: readonly string[] = []): Promise<{ count: number }> {
  const db = await getDatabase();
  let count = 0;
  for (const id of ids) {
    const rows = await db.select("SELECT * FROM bookings WHERE id = $1", [id]);
    const row = rows[0];
    if (!row || row.payment_status !== "paid" || !hasPaymentMethod(row.payment_method)) continue;
    const end = toDateOrNull(row.end_time);
    const now = new Date();
    if (!end || end.getTime() > now.getTime()) continue;
    if (await moveToHistory(mapBookingRow(row)!, now.toISOString())) count += 1;
  }
  return { count };
}

export const archivingStorage = { archiveBooking, archiveExpiredBookings, archivePaidBookings };
