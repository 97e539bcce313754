// Revenue reports over the booking history. Periods are the café's local
// days (see reportsPeriod.ts); rows are matched on their session start.

import { getDatabase } from "../database";
import { isDesktopShell } from "../desktopShell";
import {
  mapBookingHistoryRow,
  bookingHistoryColumnsMapper,
  toDateOrNow,
  toDateOrNull,
} from "../mappers";
import { normalizePaymentSplit } from "../paymentSplit";
import type { BookingHistoryEntry } from "../records";
import { selectColumns } from "../selectColumns";
import type { LayoutColumn } from "../sqlTypes";
import { formatRoundedSessionMinutes, formatSessionDuration } from "@/shared/sessionDuration";
import { foodLinesAmount, parseAmount, readFoodLines } from "./foodLines";
import { keepOnePerBooking } from "./historyDedup";
import {
  HISTORY_CHUNK_ROWS,
  HISTORY_COLUMNS,
  HISTORY_TIME_COLUMNS,
  mapHistoryColumnsNewestFirst,
  selectHistoryRows,
} from "./historyRows";
import { endOfLocalDay, reportRange, type ReportRange } from "./reportsPeriod";
import { reportsStatsInSql, type ReportsStats } from "./reportsStats";

export type { ReportsStats };

export interface ReportsHistoryRow {
  id: string;
  bookingId: string;
  date: string;
  /** The same archive (else creation) time as ISO text, for ordering and merging. */
  archivedAt: string;
  groupId: string | null;
  seatName: string;
  customerName: string;
  duration: string;
  price: string;
  foodAmount: number;
  totalAmount: number;
  paymentMethod: string | null;
  paymentStatus: string;
  cashAmount: string | null;
  upiAmount: string | null;
  cardAmount: string | null;
  discount: string | null;
  bonus: string | null;
  discountApplied: string | null;
  bonusHoursApplied: string | null;
}

const dateFormat = new Intl.DateTimeFormat("en-IN", {
  day: "2-digit",
  month: "short",
  year: "numeric",
  hour: "2-digit",
  minute: "2-digit",
  hour12: true,
});

// A year of report rows holds some 20,000 times but only a few hundred days
// and at most 1,440 clock times: the formatter's text is its day part (up
// to the hour) followed by its time part, and each is cut once out of the
// formatter's own text and kept per local day and per local hour and minute.
const dayTexts = new Map<number, string>();
const clockTexts = new Map<number, string>();
const MAX_DAY_TEXTS = 20_000;

function formatAndKeep(moment: Date, dayKey: number, clockKey: number): string {
  const whole = dateFormat.format(moment);
  const parts = dateFormat.formatToParts(moment);
  const hourAt = parts.findIndex((part) => part.type === "hour");
  if (hourAt < 0) return whole;
  const dayLength = parts.slice(0, hourAt).reduce((length, part) => length + part.value.length, 0);
  if (dayTexts.size >= MAX_DAY_TEXTS) dayTexts.clear();
  dayTexts.set(dayKey, whole.slice(0, dayLength));
  clockTexts.set(clockKey, whole.slice(dayLength));
  return whole;
}

/** "05 Jan 2025, 03:30 pm" in the computer's zone. */
export function formatReportDate(moment: Date): string {
  if (Number.isNaN(moment.getTime())) return dateFormat.format(moment);
  const dayKey = moment.getFullYear() * 10_000 + moment.getMonth() * 100 + moment.getDate();
  const clockKey = moment.getHours() * 60 + moment.getMinutes();
  const day = dayTexts.get(dayKey);
  const clock = clockTexts.get(clockKey);
  if (day === undefined || clock === undefined) return formatAndKeep(moment, dayKey, clockKey);
  return day + clock;
}

/**
 * History rows whose start lies in the range. The desktop database compares
 * the ISO texts; the browser stub compares only numbers, so there the range
 * is applied to every row here.
 */
async function historyStartedIn(range: ReportRange, columns: readonly string[], orderBy: string) {
  if (!isDesktopShell()) {
    const rows = await selectHistoryRows({ columns, orderBy });
    return rows.filter((row) => {
      const start = toDateOrNull(row.start_time);
      return start !== null && start >= range.start && start <= range.end;
    });
  }
  return selectHistoryRows({ columns, ...startedInSql(range), orderBy });
}

/** SQL: the rows whose stored start falls in the range (the desktop readings). */
function startedInSql(range: ReportRange): { where: string; values: string[] } {
  return {
    where: "start_time >= $1 AND start_time <= $2",
    values: [range.start.toISOString(), range.end.toISOString()],
  };
}

export async function getReportsStats(
  period: string = "daily",
  startDate?: string | null,
  endDate?: string | null,
): Promise<ReportsStats> {
  const range = reportRange(period, startDate, endDate);
  return (await reportsStatsInSql(range)) ?? reportsStatsFromEveryRow(range);
}

/**
 * The same figures from every row of the period, kept and summed here: the
 * browser stub's way, and the yardstick of the one summed in SQL.
 */
export async function reportsStatsFromEveryRow(range: ReportRange): Promise<ReportsStats> {
  const rows = await historyStartedIn(
    range,
    ["id", "booking_id", "start_time", "end_time", "price", "food_orders"],
    "rowid",
  );
  const kept = keepOnePerBooking(
    rows.map((row) => ({
      id: String(row.id),
      bookingId: typeof row.booking_id === "string" ? row.booking_id : null,
      row,
    })),
  );
  let totalRevenue = 0;
  let totalFoodRevenue = 0;
  let minutes = 0;
  for (const { row } of kept) {
    totalRevenue += parseAmount(row.price);
    totalFoodRevenue += foodLinesAmount(readFoodLines(row.food_orders));
    minutes +=
      (toDateOrNow(row.end_time).getTime() - toDateOrNow(row.start_time).getTime()) / 60000;
  }
  return {
    totalRevenue,
    totalFoodRevenue,
    totalSessions: kept.length,
    avgSessionMinutes: kept.length > 0 ? Math.round(minutes / kept.length) : 0,
  };
}

const textOrNull = (value: unknown): string | null =>
  value === null || value === undefined ? null : String(value);
const positiveText = (value: number): string | null => (value > 0 ? String(value) : null);

export function toReportsHistoryRow(entry: BookingHistoryEntry): ReportsHistoryRow {
  const split = normalizePaymentSplit(entry);
  return {
    id: entry.id,
    bookingId: entry.bookingId || entry.id,
    date: formatReportDate(entry.archivedAt ?? entry.createdAt),
    archivedAt: (entry.archivedAt ?? entry.createdAt).toISOString(),
    groupId: entry.groupId || null,
    seatName: entry.seatName,
    customerName: entry.customerName,
    duration: formatSessionDuration(entry.endTime.getTime() - entry.startTime.getTime()),
    price: entry.price === "" ? "0" : entry.price,
    foodAmount: foodLinesAmount(readFoodLines(entry.foodOrders)),
    totalAmount: split.totalAmount,
    paymentMethod: entry.paymentMethod,
    paymentStatus: entry.paymentStatus || "unpaid",
    cashAmount: positiveText(split.cashAmount),
    upiAmount: positiveText(split.upiAmount),
    cardAmount: positiveText(split.cardAmount),
    discount: textOrNull(entry.discount),
    bonus: textOrNull(entry.bonus),
    discountApplied: textOrNull(entry.discountApplied),
    bonusHoursApplied: textOrNull(entry.bonusHoursApplied),
  };
}

/** The columns a report row is made from (a whole year of rows crosses the bridge). */
const REPORT_ROW_COLUMNS = [
  "id",
  "booking_id",
  "archived_at",
  "created_at",
  "group_id",
  "seat_name",
  "customer_name",
  "start_time",
  "end_time",
  "price",
  "food_orders",
  "payment_method",
  "payment_status",
  "cash_amount",
  "upi_amount",
  "last_payment_action",
  "discount",
  "bonus",
  "discount_applied",
  "bonus_hours_applied",
];

/** Every history copy that started in the period, newest start first. */
export async function getReportsHistory(
  period: string = "daily",
  startDate?: string | null,
  endDate?: string | null,
): Promise<ReportsHistoryRow[]> {
  const range = reportRange(period, startDate, endDate);
  if (!isDesktopShell()) {
    const rows = await historyStartedIn(range, REPORT_ROW_COLUMNS, "start_time DESC");
    return rows.map((row) => toReportsHistoryRow(mapBookingHistoryRow(row)!));
  }
  const entries = bookingHistoryColumnsMapper();
  const laidOut = new Array<unknown>(HISTORY_COLUMNS.length).fill(undefined);
  // Each chunk's columns laid out as a whole history row's (the columns not
  // selected read as missing, as in a row object), or where the columns do
  // not cross as such each row in turn in one list; the entries are built
  // from those and keep nothing of them.
  const mapper = {
    columns: (columns: readonly LayoutColumn[], count: number) => {
      const missing: LayoutColumn = {
        values: [undefined],
        index: new Array<number>(count).fill(0),
        listsTimes: false,
      };
      const whole = new Array<LayoutColumn>(HISTORY_COLUMNS.length).fill(missing);
      for (const [to, from] of REPORT_ROW_PLACES) whole[to] = columns[from]!;
      return entries.columns(whole, count).map(toReportsHistoryRow);
    },
    values: (values: unknown[]) => {
      for (const [to, from] of REPORT_ROW_PLACES) laidOut[to] = values[from];
      return toReportsHistoryRow(entries.values(laidOut));
    },
  };
  const inOneGo = range.end.getTime() - range.start.getTime() <= DAY_MS;
  const day = inOneGo ? await reportRowsInOneGo(range, mapper) : null;
  // A year of rows comes in chunks.
  return (
    day ??
    mapHistoryColumnsNewestFirst(
      {
        columns: REPORT_ROW_COLUMNS,
        ...startedInSql(range),
        by: "start_time",
        times: HISTORY_TIME_COLUMNS,
      },
      mapper,
    )
  );
}

const DAY_MS = 86_400_000;

/**
 * A day's rows, newest started first, in one select: the rows of one day's
 * sessions fit in a chunk of the chunked read, whose first select would
 * only name where that chunk ends. Null where they do not fit (the chunked
 * read then reads them), or where the bridge does not send columns.
 */
async function reportRowsInOneGo(
  range: ReportRange,
  mapper: { columns: (columns: readonly LayoutColumn[], count: number) => ReportsHistoryRow[] },
): Promise<ReportsHistoryRow[] | null> {
  const db = await getDatabase();
  const { where, values } = startedInSql(range);
  // A start that is NULL is in no range: the rows with a start are all the
  // chunked read would give, in the same order.
  const sql =
    `SELECT ${REPORT_ROW_COLUMNS.join(", ")} FROM booking_history WHERE ${where} ` +
    `ORDER BY start_time DESC, rowid LIMIT ${HISTORY_CHUNK_ROWS + 1}`;
  const set = await selectColumns(db, sql, values, REPORT_ROW_COLUMNS, {
    times: HISTORY_TIME_COLUMNS,
  });
  if (!set || set.count > HISTORY_CHUNK_ROWS) return null;
  return mapper.columns(set.columns, set.count);
}

// Each report row column's place in a whole history row, and in the report row.
const REPORT_ROW_PLACES: readonly (readonly [number, number])[] = REPORT_ROW_COLUMNS.map(
  (column, at) => [HISTORY_COLUMNS.indexOf(column), at] as const,
);

// The older readings below take every copy and match on the start (or, when
// that is unreadable, the creation) time over whole local days.

function legacyRange(period: string, startDate?: string | null, endDate?: string | null) {
  const range = reportRange(period, startDate, endDate);
  return { start: range.start, end: endOfLocalDay(range.end) };
}

async function legacyEntries(period: string, startDate?: string | null, endDate?: string | null) {
  const range = legacyRange(period, startDate, endDate);
  const rows = await selectHistoryRows({ columns: HISTORY_COLUMNS, orderBy: "start_time DESC" });
  const entries: { entry: BookingHistoryEntry; when: Date }[] = [];
  for (const row of rows) {
    const entry = mapBookingHistoryRow(row)!;
    const when = toDateOrNull(row.start_time) ?? entry.createdAt;
    if (when >= range.start && when <= range.end) entries.push({ entry, when });
  }
  return entries;
}

export interface ReportStats extends ReportsStats {
  cashRevenue: number;
  upiRevenue: number;
  cardRevenue: number;
}

export async function getReportStats(
  period: string = "daily",
  startDate?: string | null,
  endDate?: string | null,
): Promise<ReportStats> {
  const entries = await legacyEntries(period, startDate, endDate);
  const sums = { price: 0, food: 0, minutes: 0, cash: 0, upi: 0, card: 0 };
  for (const { entry } of entries) {
    const price = parseAmount(entry.price);
    const food = foodLinesAmount(readFoodLines(entry.foodOrders));
    const due = price + food;
    const part = (stored: string | null, method: string) =>
      stored !== null && stored !== ""
        ? parseAmount(stored)
        : entry.paymentMethod === method
          ? due
          : 0;
    sums.price += price;
    sums.food += food;
    sums.minutes += (entry.endTime.getTime() - entry.startTime.getTime()) / 60000;
    sums.cash += part(entry.cashAmount, "cash");
    sums.upi += part(entry.upiAmount, "upi_online");
    sums.card += part(entry.cardAmount, "card");
  }
  return {
    totalRevenue: Math.round(sums.price),
    totalFoodRevenue: Math.round(sums.food),
    totalSessions: entries.length,
    avgSessionMinutes: entries.length > 0 ? Math.round(sums.minutes / entries.length) : 0,
    cashRevenue: Math.round(sums.cash),
    upiRevenue: Math.round(sums.upi),
    cardRevenue: Math.round(sums.card),
  };
}

export interface ReportHistoryRow {
  id: string;
  date: Date;
  seatName: string;
  customerName: string;
  duration: string;
  price: string;
  foodAmount: number;
  totalAmount: number;
  paymentMethod: string | null;
  paymentStatus: string;
  cashAmount: string | null;
  upiAmount: string | null;
  discount: string | null;
  bonus: string | null;
  discountApplied: string | null;
  bonusHoursApplied: string | null;
}

export async function getReportHistory(
  period: string = "daily",
  startDate?: string | null,
  endDate?: string | null,
): Promise<ReportHistoryRow[]> {
  const entries = await legacyEntries(period, startDate, endDate);
  return entries.map(({ entry, when }) => {
    const price = parseAmount(entry.price);
    const foodAmount = foodLinesAmount(readFoodLines(entry.foodOrders));
    const minutes = (entry.endTime.getTime() - entry.startTime.getTime()) / 60000;
    return {
      id: entry.id,
      date: when,
      seatName: entry.seatName || `${entry.category}-${entry.seatNumber}`,
      customerName: entry.customerName || "Unknown",
      duration: formatRoundedSessionMinutes(minutes),
      price: String(price),
      foodAmount,
      totalAmount: price + foodAmount,
      paymentMethod: entry.paymentMethod,
      paymentStatus: entry.paymentStatus || "paid",
      cashAmount: textOrNull(entry.cashAmount),
      upiAmount: textOrNull(entry.upiAmount),
      discount: textOrNull(entry.discount),
      bonus: textOrNull(entry.bonus),
      discountApplied: textOrNull(entry.discountApplied),
      bonusHoursApplied: textOrNull(entry.bonusHoursApplied),
    };
  });
}

export const reportsStorage = {
  getReportsStats,
  getReportsHistory,
  getReportStats,
  getReportHistory,
};
