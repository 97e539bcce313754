// The history rows whose times only the page can read, found inside the
// statement that does the work, so that no row written meanwhile slips
// between a list of them and its use.

import { ODD_HISTORY_TIMES_INDEX, ODD_HISTORY_TIMES_SQL } from "../pageTimeSql";

/**
 * SQL: `columns` of the history rows with times outside the page's form, or
 * without a start or an end. A partial index holds the first kind (see
 * database.ts); it is used when `indexed`, else the table is scanned (for a
 * database whose index differs).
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
