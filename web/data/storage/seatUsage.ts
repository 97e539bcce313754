// Sessions and usage hours per seat from the booking history, for the
// maintenance predictions. Every copy counts. The page's reading sums each
// row's end minus start, in hours, in rowid order; in the desktop database
// SQL counts and sums each seat's rows instead, and the page gets one row per
// seat plus the rows only it can read (odd or missing times, an end before
// its start, keys that are not text). A seat whose shown figures could come
// out otherwise than from the page's own float sum has its rows summed here.

import { getDatabase, type SqlRow } from "../database";
import { ODD_HISTORY_TIMES_INDEX, ODD_HISTORY_TIMES_SQL } from "../pageTimeSql";
import { isDesktopShell } from "../desktopShell";
import { toDateOrNow } from "../mappers/decode";
import { selectValues } from "../selectValues";
import { selectColumns } from "../selectColumns";
import type { LayoutColumn } from "../sqlTypes";
import { selectHistoryRows } from "./historyRows";
import { millis } from "./localHourSql";
import { shownUsage } from "./maintenanceScore";

export interface SeatUsage {
  sessions: number;
  hours: number;
}

/** The key of a seat: a history row's category and seat name as the page reads them. */
export const seatKey = (category: unknown, seat: unknown) =>
  `${String(category)}\u0000${String(seat)}`;

const HOUR = 3_600_000;

/** The columns of the lengths of a seat's summed rows, read again. */
const LENGTH_COLUMNS = ["rid", "category", "seat_name", "ms"];

/** A summed row's length in ms. */
const LENGTH_MS = `${millis("end_time")} - ${millis("start_time")}`;

/**
 * Whether a summed row lasts whole quarter hours, told from its texts alone:
 * the same seconds and milliseconds, minutes apart by a multiple of 15.
 * Such a row's hours are exact in binary.
 */
const QUARTER_HOURS =
  "(substr(end_time, 18) = substr(start_time, 18) " +
  "AND (substr(end_time, 15, 2) - substr(start_time, 15, 2)) % 15 = 0)";

/**
 * The rows SQL sums: text keys, both times texts in the page's form, end
 * not before start; every other row is listed for the page. The rows with other
 * times are found within the same statement, so rows archived meanwhile
 * cannot slip between; through the partial index that holds them when
 * `indexed` (see database.ts), else by scanning.
 */
function summedSql(indexed: boolean): string {
  const from = indexed
    ? `booking_history INDEXED BY ${ODD_HISTORY_TIMES_INDEX}`
    : "booking_history";
  return (
    "typeof(category) = 'text' AND typeof(seat_name) = 'text' AND typeof(start_time) = 'text' " +
    "AND typeof(end_time) = 'text' AND end_time >= start_time " +
    `AND rowid NOT IN (SELECT rowid FROM ${from} WHERE ${ODD_HISTORY_TIMES_SQL} ` +
    "UNION SELECT rowid FROM booking_history WHERE start_time IS NULL " +
    "UNION SELECT rowid FROM booking_history WHERE end_time IS NULL)"
  );
}

/** A history row's end minus start in hours, as the page reads its times. */
const rowHours = (row: SqlRow) =>
  (toDateOrNow(row.end_time).getTime() - toDateOrNow(row.start_time).getTime()) / HOUR;

/** Adds history rows, in the order given, to the usage of their seats. */
function addRows(usage: Map<string, SeatUsage>, rows: readonly SqlRow[]) {
  for (const row of rows) {
    const key = seatKey(row.category, row.seat_name);
    const seat = usage.get(key) ?? { sessions: 0, hours: 0 };
    seat.sessions += 1;
    seat.hours += rowHours(row);
    usage.set(key, seat);
  }
}

/**
 * Usage of every seat from every history row, summed here: the browser
 * stub's way, and the yardstick of the one summed in SQL.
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

/** What SQL summed of a seat and the rows it left to the page. */
interface SeatParts {
  sums: SqlRow[];
  rows: SqlRow[];
}

/**
 * A seat's usage from SQL's sums of its rows' lengths and the page's reading
 * of the rows SQL left, when everything the prediction shows of the hours is
 * certain to come out as from the page's own sum; otherwise null.
 *
 * The page adds the rows' hours as floats in rowid order, each addition
 * rounded, so its total and this one can each differ from the exact total in
 * the last bits: by less than one rounding (2^-53 relative) per row and per
 * addition, of at most the sum of the rows' absolute hours. The margin below
 * is at least four times both together. When the shown figures (whole
 * hours, one decimal, usage score) agree at both ends of it, they agree for
 * whatever the page's sum would be.
 */
function settledUsage({ sums, rows }: SeatParts): SeatUsage | null {
  const only = sums.length === 1 && rows.length === 0 ? sums[0]! : null;
  if (only && Number(only.inexact) === 0 && Number.isSafeInteger(Number(only.ms))) {
    // Every length whole quarter hours: each row's hours and every running
    // sum the page makes are exact in binary, so its total is this one, bit
    // for bit.
    return { sessions: Number(only.n), hours: Number(only.ms) / HOUR };
  }
  let sessions = 0;
  let hours = 0;
  let absolute = 0;
  for (const sum of sums) {
    const summed = Number(sum.ms) / HOUR; // SQL sums only lengths of zero or more
    sessions += Number(sum.n);
    hours += summed;
    absolute += summed;
  }
  for (const row of rows) {
    const length = rowHours(row);
    sessions += 1;
    hours += length;
    absolute += Math.abs(length);
  }
  const margin = (sessions + 8) * 2 ** -50 * absolute;
  const low = shownUsage(hours - margin);
  const high = shownUsage(hours + margin);
  return low.every((value, i) => Object.is(value, high[i])) ? { sessions, hours } : null;
}

/**
 * Usage of the seats in `wanted` (keys as `seatKey` makes them), or null
 * outside the desktop database or when SQL cannot sum the lengths (one
 * beyond its integers). Seats without history are left out, as in the
 * row-by-row reading.
 */
export async function seatUsageInSql(
  wanted: ReadonlySet<string>,
): Promise<Map<string, SeatUsage> | null> {
  if (!isDesktopShell()) return null;
  const db = await getDatabase();
  const select = (indexed: boolean) =>
    db.select(
      "SELECT 'seat' AS kind, category, seat_name, COUNT(*) AS n, " +
        `SUM(${LENGTH_MS}) AS ms, SUM(NOT ${QUARTER_HOURS}) AS inexact, ` +
        "NULL AS rid, NULL AS start_time, NULL AS end_time " +
        `FROM booking_history WHERE ${summedSql(indexed)} ` +
        "GROUP BY category COLLATE BINARY, seat_name COLLATE BINARY UNION ALL " +
        "SELECT 'row', category, seat_name, NULL, NULL, NULL, rowid, start_time, end_time " +
        `FROM booking_history WHERE NOT (${summedSql(indexed)})`,
    );
  let indexed = true;
  let rows: SqlRow[];
  try {
    rows = await select(indexed);
  } catch {
    // A database whose partial index differs, or lengths beyond SQL's
    // integers, which scanning does not mend either.
    indexed = false;
    try {
      rows = await select(indexed);
    } catch {
      return null;
    }
  }

  // What SQL summed and what it left, by the key the page reads them under.
  const seats = new Map<string, SeatParts>();
  for (const row of rows) {
    const key = seatKey(row.category, row.seat_name);
    if (!wanted.has(key)) continue;
    let seat = seats.get(key);
    if (!seat) {
      seat = { sums: [], rows: [] };
      seats.set(key, seat);
    }
    (row.kind === "seat" ? seat.sums : seat.rows).push(row);
  }

  const usage = new Map<string, SeatUsage>();
  const again = new Set<string>();
  for (const [key, seat] of seats) {
    const settled = settledUsage(seat);
    if (settled) usage.set(key, settled);
    else again.add(key);
  }
  if (again.size === 0) return usage;

  // Seats whose shown figures sit too near an edge to settle: their rows are
  // added up here in rowid order, as the page reads them.
  const categories = new Set<unknown>();
  const names = new Set<unknown>();
  const left: { rid: number; key: string; hours: number }[] = [];
  for (const key of again) {
    const seat = seats.get(key)!;
    for (const sum of seat.sums) {
      categories.add(sum.category);
      names.add(sum.seat_name);
    }
    for (const row of seat.rows) left.push({ rid: Number(row.rid), key, hours: rowHours(row) });
  }
  if (categories.size > 0) {
    // Both lists narrow the rows sent; the keys pick the seats' own. Their
    // lengths come as SQL works them out, which for such times is the
    // page's own reading, column by column where the bridge can.
    const query =
      `SELECT rowid AS rid, category, seat_name, ${LENGTH_MS} AS ms FROM booking_history ` +
      "WHERE category IN (SELECT value FROM json_each($1)) " +
      `AND seat_name IN (SELECT value FROM json_each($2)) AND ${summedSql(indexed)}`;
    const values = [JSON.stringify([...categories]), JSON.stringify([...names])];
    const add = (rid: unknown, category: unknown, seatName: unknown, ms: unknown) => {
      const key = seatKey(category, seatName);
      if (again.has(key)) left.push({ rid: Number(rid), key, hours: Number(ms) / HOUR });
    };
    const set = await selectColumns(db, query, values, LENGTH_COLUMNS);
    if (set) {
      const [rid, category, seatName, ms] = set.columns as [
        LayoutColumn,
        LayoutColumn,
        LayoutColumn,
        LayoutColumn,
      ];
      const at = (column: LayoutColumn, row: number) => column.values[column.index[row]!];
      for (let row = 0; row < set.count; row += 1) {
        add(at(rid, row), at(category, row), at(seatName, row), at(ms, row));
      }
    } else {
      for (const row of await selectValues(db, query, values, LENGTH_COLUMNS)) {
        add(row[0], row[1], row[2], row[3]);
      }
    }
  }
  left.sort((a, b) => a.rid - b.rid);
  for (const { key, hours } of left) {
    const seat = usage.get(key) ?? { sessions: 0, hours: 0 };
    seat.sessions += 1;
    seat.hours += hours;
    usage.set(key, seat);
  }
  return usage;
}
