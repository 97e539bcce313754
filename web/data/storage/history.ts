// Reading the booking history (table booking_history). Every reader here
// returns all copies; the ones that count sessions de-duplicate themselves.

import { getDatabase, type SqlValue } from "../database";
import { bookingHistoryColumnsMapper } from "../mappers";
import type { BookingHistoryEntry } from "../records";
import { parseAmount } from "./foodLines";
import { getBookingHistoryOpening } from "./historyOpening";
import { HISTORY_COLUMNS, HISTORY_TIME_COLUMNS, mapHistoryColumnsNewestFirst } from "./historyRows";

export function getBookingHistory(): Promise<BookingHistoryEntry[]> {
  return mapHistoryColumnsNewestFirst(
    { columns: HISTORY_COLUMNS, times: HISTORY_TIME_COLUMNS },
    bookingHistoryColumnsMapper(),
  );
}

export interface HistoryFilter {
  startDate?: string | null;
  endDate?: string | null;
  category?: string | null;
  status?: string | null;
}

const given = (value: string | null | undefined): value is string =>
  typeof value === "string" && value !== "";

/** History rows filtered by creation time, category and status (each only when given). */
export async function getFilteredBookingHistory(
  filter: HistoryFilter = {},
): Promise<BookingHistoryEntry[]> {
  const conditions: string[] = [];
  const values: SqlValue[] = [];
  const add = (condition: string, value: string) => {
    values.push(value);
    conditions.push(`${condition} $${values.length}`);
  };
  if (given(filter.startDate)) add("created_at >=", filter.startDate);
  if (given(filter.endDate)) add("created_at <=", filter.endDate);
  if (given(filter.category)) add("category =", filter.category);
  if (given(filter.status)) add("status =", filter.status);
  return mapHistoryColumnsNewestFirst(
    {
      columns: HISTORY_COLUMNS,
      where: conditions.length > 0 ? conditions.join(" AND ") : undefined,
      values,
      times: HISTORY_TIME_COLUMNS,
    },
    bookingHistoryColumnsMapper(),
  );
}

export interface BookingStats {
  totalBookings: number;
  totalRevenue: number;
  avgDuration: number;
  categoryStats: Record<string, { count: number; revenue: number }>;
  bookings: BookingHistoryEntry[];
}

/** Totals over history rows created between `from` and `to` (ISO texts), all copies. */
export async function getBookingStats(
  from?: string | null,
  to?: string | null,
): Promise<BookingStats> {
  const bookings = await getFilteredBookingHistory({ startDate: from, endDate: to });
  const categoryStats: BookingStats["categoryStats"] = {};
  let totalRevenue = 0;
  let minutes = 0;
  for (const entry of bookings) {
    const price = parseAmount(entry.price);
    totalRevenue += price;
    minutes += (entry.endTime.getTime() - entry.startTime.getTime()) / 60000;
    const stats = (categoryStats[entry.category] ??= { count: 0, revenue: 0 });
    stats.count += 1;
    stats.revenue += price;
  }
  return {
    totalBookings: bookings.length,
    totalRevenue,
    avgDuration: bookings.length > 0 ? Math.round(minutes / bookings.length) : 0,
    categoryStats,
    bookings,
  };
}

async function revenueArchivedBetween(from: string, toExclusive: string): Promise<number> {
  const db = await getDatabase();
  const rows = await db.select(
    "SELECT price FROM booking_history WHERE archived_at >= $1 AND archived_at < $2",
    [from, toExclusive],
  );
  return rows.reduce((sum, row) => sum + parseAmount(row.price), 0);
}

const DAY = /^(\d{4})-(\d{2})-(\d{2})$/;

/** Prices of the rows archived on that UTC date (YYYY-MM-DD). */
export function getDailyRevenue(date: string): Promise<number> {
  const match = DAY.exec(date);
  const start = match ? Date.UTC(Number(match[1]), Number(match[2]) - 1, Number(match[3])) : NaN;
  if (!match || new Date(start).toISOString().slice(0, 10) !== date) {
    return Promise.reject(new Error(`Invalid date "${date}". Use the form YYYY-MM-DD.`));
  }
  return revenueArchivedBetween(
    new Date(start).toISOString(),
    new Date(start + 86_400_000).toISOString(),
  );
}

/** Prices of the rows archived in that UTC calendar month (1 to 12). */
export function getMonthlyRevenue(year: number, month: number): Promise<number> {
  if (!Number.isInteger(year) || !Number.isInteger(month) || month < 1 || month > 12) {
    return Promise.reject(new Error("The month must be a year and a month number from 1 to 12."));
  }
  return revenueArchivedBetween(
    new Date(Date.UTC(year, month - 1, 1)).toISOString(),
    new Date(Date.UTC(year, month, 1)).toISOString(),
  );
}

export const historyStorage = {
  getBookingHistory,
  getBookingHistoryOpening,
  getFilteredBookingHistory,
  getBookingStats,
  getDailyRevenue,
  getMonthlyRevenue,
};
