// Seat usage for the analytics page, over live bookings and the history.

import { getDatabase, type SqlRow } from "../database";
import { isDesktopShell } from "../desktopShell";
import { selectHistoryRows } from "./historyRows";
import {
  computeAnalyticsUsage,
  usageWindow,
  type AnalyticsUsage,
  type UsageSession,
} from "./analyticsUsage";

const SESSION_COLUMNS =
  "id, category, customer_name, seat_name, status, price, food_orders, start_time, end_time";

const textOrNull = (value: unknown): string | null =>
  value === null || value === undefined ? null : String(value);

function toSession(row: SqlRow, bookingKey: unknown): UsageSession {
  return {
    bookingKey: String(bookingKey || row.id),
    category: textOrNull(row.category),
    customerName: textOrNull(row.customer_name),
    seatName: textOrNull(row.seat_name),
    status: textOrNull(row.status),
    price: row.price,
    foodOrders: row.food_orders,
    startText: textOrNull(row.start_time),
    endText: textOrNull(row.end_time),
  };
}

/** Page-written times: ISO-8601 UTC with milliseconds, which compare correctly as text. */
const ISO_TIME =
  "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9].[0-9][0-9][0-9]Z";

/**
 * History rows that can matter for the window: those that start in it or
 * run into it, those whose times are not in the page's own form (judged in
 * the page), and every copy of a booking that has such a row, so the
 * de-duplication sees the same copies as over the whole table.
 */
const WINDOW_CONDITION =
  "(start_time >= $1 OR end_time > $2 OR NOT (start_time GLOB $3 AND end_time GLOB $3))";
const WINDOWED_HISTORY =
  `${WINDOW_CONDITION} OR booking_id IN ` +
  `(SELECT booking_id FROM booking_history WHERE ${WINDOW_CONDITION})`;

export async function getAnalyticsUsage(timeRange: string = "today"): Promise<AnalyticsUsage> {
  const now = new Date();
  const span = usageWindow(timeRange, now);
  const db = await getDatabase();
  const configs = await db.select("SELECT category, count FROM device_configs ORDER BY category");
  const live = await db.select(`SELECT ${SESSION_COLUMNS} FROM bookings`);
  const columns = ["booking_id", ...SESSION_COLUMNS.split(", ")];
  // The browser stub reads no sub-queries; there every row is read.
  const history = await selectHistoryRows(
    span && isDesktopShell()
      ? {
          columns,
          where: WINDOWED_HISTORY,
          values: [span.rangeStart.toISOString(), span.firstPoint.toISOString(), ISO_TIME],
          orderBy: "archived_at DESC",
        }
      : { columns, orderBy: "archived_at DESC" },
  );
  return computeAnalyticsUsage(
    timeRange,
    configs.map((row) => ({ category: String(row.category), count: Number(row.count) || 0 })),
    [
      ...live.map((row) => toSession(row, row.id)),
      ...history.map((row) => toSession(row, row.booking_id)),
    ],
    now,
  );
}

export const analyticsStorage = { getAnalyticsUsage };
