// The history rows whose times only the page can read.

import type { Connection, SqlRow } from "../database";
import { ODD_HISTORY_TIMES_INDEX, ODD_HISTORY_TIMES_SQL } from "../pageTimeSql";

/**
 * History rows with times outside the page's form, or without a start or
 * an end. A partial index holds the first (see database.ts); a database
 * whose index differs is scanned instead.
 */
export async function selectOddHistoryTimes(db: Connection): Promise<SqlRow[]> {
  const select = (from: string) =>
    db.select(
      `SELECT rowid AS rid, start_time FROM ${from} WHERE ${ODD_HISTORY_TIMES_SQL} UNION ` +
        "SELECT rowid, start_time FROM booking_history WHERE start_time IS NULL " +
        "UNION SELECT rowid, start_time FROM booking_history WHERE end_time IS NULL",
    );
  try {
    return await select(`booking_history INDEXED BY ${ODD_HISTORY_TIMES_INDEX}`);
  } catch {
    return select("booking_history");
  }
}
