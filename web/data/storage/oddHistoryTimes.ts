// The history rows whose times only the page can read.

import type { Connection, SqlRow } from "../database";
import { ODD_HISTORY_TIMES_INDEX, ODD_HISTORY_TIMES_SQL } from "../pageTimeSql";

/**
 * History rows with times outside the page's form, or without a start or
 * an end. A partial index holds the first (see database.ts); a database
 * whose index differs is scanned instead.
 */
export async function selectOddHistoryTimes(db: Connection): Promise<SqlRow[]> {
  const select = (indexed: boolean) =>
    db.select(oddHistoryRowsSql("rowid AS rid, start_time", indexed));
  try {
    return await select(true);
  } catch {
    return select(false);
  }
}

/**
 * SQL: `columns` of those rows, through the partial index that holds the
 * first kind when `indexed`, else by scanning.
 */
export function oddHistoryRowsSql(columns: string, indexed: boolean): string {
  const from = indexed
    ? `booking_history INDEXED BY ${ODD_HISTORY_TIMES_INDEX}`
    : "booking_history";
  return (
    `SELECT ${columns} FROM ${from} WHERE ${ODD_HISTORY_TIMES_SQL} ` +
    `UNION SELECT ${columns} FROM booking_history WHERE start_time IS NULL ` +
    `UNION SELECT ${columns} FROM booking_history WHERE end_time IS NULL`
  );
}
