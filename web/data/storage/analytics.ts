// Seat usage for the analytics page, over live bookings and the history.

import { getDatabase, type SqlRow } from "../database";
import { computeAnalyticsUsage, type AnalyticsUsage, type UsageSession } from "./analyticsUsage";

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

export async function getAnalyticsUsage(timeRange: string = "today"): Promise<AnalyticsUsage> {
  const db = await getDatabase();
  const configs = await db.select("SELECT category, count FROM device_configs ORDER BY category");
  const live = await db.select(`SELECT ${SESSION_COLUMNS} FROM bookings`);
  const history = await db.select(
    `SELECT booking_id, ${SESSION_COLUMNS} FROM booking_history ORDER BY archived_at DESC`,
  );
  return computeAnalyticsUsage(
    timeRange,
    configs.map((row) => ({ category: String(row.category), count: Number(row.count) || 0 })),
    [
      ...live.map((row) => toSession(row, row.id)),
      ...history.map((row) => toSession(row, row.booking_id)),
    ],
    new Date(),
  );
}

export const analyticsStorage = { getAnalyticsUsage };
