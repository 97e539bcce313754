// Sessions and usage hours per seat from the booking history, for the
// maintenance predictions. Every copy counts. The page sums each row's end
// minus start, in hours, as floats in rowid order, so its totals depend on
// that order to the last bit, and the shown figures (one decimal, whole
// hours, the usage score's edges) on those bits where a total sits on an
// edge, as totals of whole quarter hours or ten minutes often do. In the
// desktop database SQL works out each row's length from its times and sends
// only the keys and lengths, column by column; the page adds them up in the
// same order. Rows with times only the page reads come with their times.

import { getDatabase, type Connection, type SqlRow } from "../database";
import { isDesktopShell } from "../desktopShell";
import { toDateOrNow } from "../mappers/decode";
import { selectValues } from "../selectValues";
import { selectColumns } from "../selectColumns";
import type { LayoutColumn } from "../sqlTypes";
import { selectHistoryRows } from "./historyRows";
import { millis } from "./localHourSql";
import { oddHistoryRowsSql } from "./oddHistoryTimes";

export interface SeatUsage {
  sessions: number;
  hours: number;
}

/** The key of a seat: a history row's category and seat name as the page reads them. */
export const seatKey = (category: unknown, seat: unknown) =>
  `${String(category)}\u0000${String(seat)}`;

const HOUR = 3_600_000;

/** A row's length in ms, for times in the page's own form. */
const LENGTH_MS = `${millis("end_time")} - ${millis("start_time")}`;

/**
 * SQL: whether a row's times are both texts in the page's own form, so that
 * SQL reads them as the page does. The rows with other times are found
 * within the same statement (no row archived meanwhile slips between),
 * through the partial index that holds them when `indexed` (see
 * database.ts), else by scanning.
 */
function pageTimesSql(indexed: boolean): string {
  return (
    "(typeof(start_time) = 'text' AND typeof(end_time) = 'text' " +
    `AND rowid NOT IN (${oddHistoryRowsSql("rowid", indexed)}))`
  );
}

const LENGTH_COLUMNS = ["category", "seat_name", "ms", "start_time", "end_time"];

/** Every history row in rowid order: its keys, and its length or else its times. */
function lengthsSql(indexed: boolean): string {
  const paged = pageTimesSql(indexed);
  return (
    `SELECT category, seat_name, CASE WHEN ${paged} THEN ${LENGTH_MS} END AS ms, ` +
    `CASE WHEN ${paged} THEN NULL ELSE start_time END AS start_time, ` +
    `CASE WHEN ${paged} THEN NULL ELSE end_time END AS end_time ` +
    "FROM booking_history ORDER BY rowid"
  );
}

/** End minus start in hours, as the page reads the two stored times. */
const hoursBetween = (start: unknown, end: unknown) =>
  (toDateOrNow(end).getTime() - toDateOrNow(start).getTime()) / HOUR;

/** Adds history rows, in the order given, to the usage of their seats. */
function addRows(usage: Map<string, SeatUsage>, rows: readonly SqlRow[]) {
  for (const row of rows) {
    const key = seatKey(row.category, row.seat_name);
    const seat = usage.get(key) ?? { sessions: 0, hours: 0 };
    seat.sessions += 1;
    seat.hours += hoursBetween(row.start_time, row.end_time);
    usage.set(key, seat);
  }
}

/**
 * Usage of every seat from every history row, summed here: the browser
 * stub's way, and the yardstick of the one from SQL's lengths.
 */
export async function seatUsageFromEveryRow(): Promise<Map<string, SeatUsage>> {
  const rows = await selectHistoryRows({
    columns: ["category", "seat_name", "start_time", "end_time"],
    orderBy: "rowid",
  });
  const usage = new Map<string, SeatUsage>();
  addRows(usage, rows);
  return usage;
}

/** The rows of `lengthsSql`, column by column where the bridge can. */
async function selectLengths(db: Connection, indexed: boolean): Promise<LayoutColumn[]> {
  const query = lengthsSql(indexed);
  const set = await selectColumns(db, query, [], LENGTH_COLUMNS);
  if (set) return set.columns;
  const rows = await selectValues(db, query, [], LENGTH_COLUMNS);
  return LENGTH_COLUMNS.map((_, at) => ({
    values: rows.map((row) => row[at]),
    index: rows.map((_row, i) => i),
    listsTimes: false,
  }));
}

/**
 * The keys and lengths of every history row (see lengthsSql), or null
 * outside the desktop database.
 */
export async function readSeatLengths(): Promise<LayoutColumn[] | null> {
  if (!isDesktopShell()) return null;
  const db = await getDatabase();
  try {
    return await selectLengths(db, true);
  } catch {
    // A database whose partial index differs.
    return selectLengths(db, false);
  }
}

/**
 * Usage of the seats in `wanted` (keys as `seatKey` makes them) from the
 * columns `readSeatLengths` gave. Seats without history are left out, as in
 * the row-by-row reading.
 */
export function seatUsageFromLengths(
  columns: readonly LayoutColumn[],
  wanted: ReadonlySet<string>,
): Map<string, SeatUsage> {
  const [category, seatName, ms, start, end] = columns as [
    LayoutColumn,
    LayoutColumn,
    LayoutColumn,
    LayoutColumn,
    LayoutColumn,
  ];
  const usage = new Map<string, SeatUsage>();
  // Each pair of key values met, by their places in the columns' values: the
  // seat it adds to, or null when no configured seat has that key.
  const seats = new Map<number, SeatUsage | null>();
  const names = seatName.values.length;
  for (let row = 0; row < category.index.length; row += 1) {
    const c = category.index[row]!;
    const n = seatName.index[row]!;
    let seat = seats.get(c * names + n);
    if (seat === undefined) {
      const key = seatKey(category.values[c], seatName.values[n]);
      seat = wanted.has(key) ? (usage.get(key) ?? { sessions: 0, hours: 0 }) : null;
      if (seat) usage.set(key, seat);
      seats.set(c * names + n, seat);
    }
    if (!seat) continue;
    const length = ms.values[ms.index[row]!];
    seat.sessions += 1;
    seat.hours +=
      typeof length === "number"
        ? length / HOUR
        : hoursBetween(start.values[start.index[row]!], end.values[end.index[row]!]);
  }
  return usage;
}
