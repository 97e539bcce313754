// Reading many history rows at once, as one plain select: the bridge writes
// the rows straight to JSON text, so a row object per row is the quickest
// form (a year holds some 20,000 rows of 35 columns). Ties in the requested
// order fall back to storage order, so the result order is always the same.

import { getDatabase, type SqlRow, type SqlValue } from "../database";
import { BOOKING_HISTORY_FIELDS } from "../fieldColumns";

/** Every column of booking_history, in table order. */
export const HISTORY_COLUMNS: readonly string[] = [
  "id",
  ...Object.values(BOOKING_HISTORY_FIELDS).map((spec) => spec.column),
];

export interface HistoryQuery {
  columns: readonly string[];
  /** e.g. "start_time >= $1"; values bound as parameters. */
  where?: string;
  values?: SqlValue[];
  /** e.g. "archived_at DESC"; row order of the result. */
  orderBy: string;
}

export async function selectHistoryRows(query: HistoryQuery): Promise<SqlRow[]> {
  const { columns, where, values = [], orderBy } = query;
  const db = await getDatabase();
  const filter = where ? ` WHERE ${where}` : "";
  return db.select(
    `SELECT ${columns.join(", ")} FROM booking_history${filter} ORDER BY ${orderBy}, rowid`,
    values,
  );
}
