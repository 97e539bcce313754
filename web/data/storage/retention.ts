// Customer retention read from the booking history.

import type { SqlRow } from "../database";
import { isDesktopShell } from "../desktopShell";
import { selectHistoryRows } from "./historyRows";
import { computeRetentionMetrics, type RetentionMetrics } from "./retentionMetrics";

const textOrNull = (value: unknown): string | null =>
  value === null || value === undefined ? null : String(value);

const COLUMNS = [
  "id",
  "booking_id",
  "customer_name",
  "whatsapp_number",
  "group_id",
  "start_time",
  "price",
  "food_orders",
  "seat_name",
  "payment_method",
];

/**
 * Rows that cannot be customers, left out in SQL: blank names, cancelled and
 * deleted bookings, and placeholder names like "Member 2". SQL's lower() and
 * trim() know only ASCII letters and spaces, so each test here removes only
 * rows the page's own test removes too; that test still judges the rest.
 */
const MAY_BE_CUSTOMER =
  "customer_name <> '' AND (status IS NULL OR lower(status) NOT IN ('cancelled', 'deleted')) " +
  "AND NOT (lower(substr(ltrim(customer_name), 1, 7)) = 'member ' " +
  "AND substr(ltrim(customer_name), 8, 1) GLOB '[0-9A-Za-z]')";

function toSourceRow(row: SqlRow) {
  return {
    id: String(row.id),
    bookingId: textOrNull(row.booking_id),
    customerName: textOrNull(row.customer_name),
    whatsappNumber: textOrNull(row.whatsapp_number),
    groupId: textOrNull(row.group_id),
    startTime: textOrNull(row.start_time),
    price: row.price,
    foodOrders: row.food_orders,
    seatName: textOrNull(row.seat_name),
    paymentMethod: textOrNull(row.payment_method),
    status: textOrNull(row.status),
  };
}

/** Every row read and judged here: the browser stub's way, and the yardstick of the desktop one. */
export async function retentionFromEveryRow(): Promise<RetentionMetrics> {
  const rows = await selectHistoryRows({
    columns: [...COLUMNS, "status"],
    orderBy: "start_time DESC",
  });
  return computeRetentionMetrics(rows.map(toSourceRow));
}

export async function getRetentionMetrics(): Promise<RetentionMetrics> {
  // The browser stub reads no SQL functions.
  if (!isDesktopShell()) return retentionFromEveryRow();
  // The status has been judged in SQL; the rows come without it.
  const rows = await selectHistoryRows({
    columns: COLUMNS,
    where: MAY_BE_CUSTOMER,
    orderBy: "start_time DESC",
  });
  return computeRetentionMetrics(rows.map(toSourceRow));
}

export const retentionStorage = { getRetentionMetrics };
