// The reports page's cards read in the desktop database: SQL keeps the first
// copy of each booking that started in the period (in storage order) and
// hands over only what the sums need, each distinct price and food-orders
// text once. The page still reads those texts by its own rules (a price such
// as " 12" or "0x10", food lines stored as JSON) and adds the figures up row
// by row in storage order, so the totals are the very numbers the row-by-row
// reading gives.

import { getDatabase, type Connection } from "../database";
import { isDesktopShell } from "../desktopShell";
import { toDateOrNow } from "../mappers/decode";
import { ODD_HISTORY_TIMES_INDEX, ODD_HISTORY_TIMES_SQL } from "../pageTimeSql";
import { selectColumns } from "../selectColumns";
import type { LayoutColumn } from "../sqlTypes";
import { foodLinesAmount, parseAmount, readFoodLines } from "./foodLines";
import { millis } from "./localHourSql";
import type { ReportRange } from "./reportsPeriod";

export interface ReportsStats {
  totalRevenue: number;
  totalFoodRevenue: number;
  totalSessions: number;
  avgSessionMinutes: number;
}

/**
 * SQL: a history row's booking key as the page's de-duplication reads it
 * (the booking id when it is non-empty text, else the row's id as text, a
 * missing id reading "null"). NULL when the id is neither text nor missing:
 * only the page can tell what such a value reads as.
 */
const BOOKING_KEY_SQL =
  "CASE WHEN typeof(booking_id) = 'text' AND booking_id <> '' THEN booking_id " +
  "WHEN typeof(id) = 'text' THEN id WHEN id IS NULL THEN 'null' END";

const STATS_COLUMNS = ["price", "food_orders", "d", "s", "e", "q"] as const;

/**
 * The kept rows of the period in storage order: price, food orders and the
 * session's length in ms (d). A row whose times are not both in the page's
 * own form (the rows of the partial index `oddFrom` names, and missing
 * times) gives its start and end texts (s, e) instead, for the page's date
 * reading. q marks a row whose booking key SQL cannot tell.
 */
function keptRowsSql(oddFrom: string): string {
  // Whether SQL leaves the row's times to the page; the length is worked
  // out once per row, for no other column reads it.
  const pageReads = "(rowid IN o OR start_time IS NULL OR end_time IS NULL)";
  return (
    `WITH o AS MATERIALIZED (SELECT rowid AS rid FROM ${oddFrom} WHERE ${ODD_HISTORY_TIMES_SQL}), ` +
    "f AS MATERIALIZED (SELECT MIN(rowid) AS rid FROM booking_history " +
    `WHERE start_time >= $1 AND start_time <= $2 GROUP BY ${BOOKING_KEY_SQL}) ` +
    "SELECT price, food_orders, " +
    `CASE WHEN ${pageReads} THEN NULL ELSE ${millis("end_time")} - ${millis("start_time")} END AS d, ` +
    `CASE WHEN ${pageReads} THEN start_time END AS s, ` +
    `CASE WHEN ${pageReads} THEN end_time END AS e, ` +
    `(${BOOKING_KEY_SQL}) IS NULL AS q FROM booking_history WHERE rowid IN f ORDER BY rowid`
  );
}

async function selectKeptRows(db: Connection, range: ReportRange) {
  const values = [range.start.toISOString(), range.end.toISOString()];
  try {
    return await selectColumns(
      db,
      keptRowsSql(`booking_history INDEXED BY ${ODD_HISTORY_TIMES_INDEX}`),
      values,
      STATS_COLUMNS,
    );
  } catch {
    // A database whose partial index differs from this build's: scanned instead.
    return selectColumns(db, keptRowsSql("booking_history"), values, STATS_COLUMNS);
  }
}

/**
 * The cards' figures for the history rows that started in `range`, or null
 * where only the row-by-row reading can tell them: outside the desktop
 * database, or when a row's booking key is not plain text.
 */
export async function reportsStatsInSql(range: ReportRange): Promise<ReportsStats | null> {
  if (!isDesktopShell()) return null;
  const db = await getDatabase();
  const kept = await selectKeptRows(db, range);
  if (!kept) return null;
  const [price, food, length, start, end, oddKey] = kept.columns as [
    LayoutColumn,
    LayoutColumn,
    LayoutColumn,
    LayoutColumn,
    LayoutColumn,
    LayoutColumn,
  ];
  if (oddKey.values.some((flag) => Number(flag) !== 0)) return null;
  // Each distinct text read once.
  const prices = price.values.map(parseAmount);
  const foods = food.values.map((value) => foodLinesAmount(readFoodLines(value)));
  let totalRevenue = 0;
  let totalFoodRevenue = 0;
  let minutes = 0;
  for (let r = 0; r < kept.count; r += 1) {
    totalRevenue += prices[price.index[r]!]!;
    totalFoodRevenue += foods[food.index[r]!]!;
    const ms = length.values[length.index[r]!];
    minutes +=
      typeof ms === "number"
        ? ms / 60000
        : (toDateOrNow(end.values[end.index[r]!]).getTime() -
            toDateOrNow(start.values[start.index[r]!]).getTime()) /
          60000;
  }
  return {
    totalRevenue,
    totalFoodRevenue,
    totalSessions: kept.count,
    avgSessionMinutes: kept.count > 0 ? Math.round(minutes / kept.count) : 0,
  };
}
