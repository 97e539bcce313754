// Customer retention read from the booking history.

import { getDatabase, type SqlRow } from "../database";
import { isDesktopShell } from "../desktopShell";
import { selectHistoryRows } from "./historyRows";
import {
  computeRetentionMetrics,
  RETENTION_SOURCE_COLUMNS,
  textOrNull,
  type RetentionMetrics,
} from "./retentionMetrics";
import { retentionGroupedInSql } from "./retentionGrouped";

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
    columns: [...RETENTION_SOURCE_COLUMNS, "status"],
    orderBy: "start_time DESC",
  });
  return computeRetentionMetrics(rows.map(toSourceRow));
}

export async function getRetentionMetrics(): Promise<RetentionMetrics> {
  // The browser stub reads no SQL functions.
  if (!isDesktopShell()) return retentionFromEveryRow();
  return (await retentionGroupedInSql(await getDatabase())).metrics;
}

export const retentionStorage = { getRetentionMetrics };
