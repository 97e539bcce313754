// Reading many history rows at once (a year holds some 20,000 rows of 35
// columns), as row objects or, for readers that map every column, as lists
// of values (see selectValues.ts). Ties in the requested order fall back to
// storage order, so the result order is always the same.

import { getDatabase, type SqlRow, type SqlValue } from "../database";
import { BOOKING_HISTORY_COLUMNS } from "../mappers/bookings";
import { selectValues } from "../selectValues";

/** Every column of booking_history, in table order. */
export const HISTORY_COLUMNS: readonly string[] = BOOKING_HISTORY_COLUMNS;

export interface HistoryQuery {
  columns: readonly string[];
  /** e.g. "start_time >= $1"; values bound as parameters. */
  where?: string;
  values?: SqlValue[];
  /** e.g. "archived_at DESC"; row order of the result. */
  orderBy: string;
}

function historySelect({ columns, where, orderBy }: HistoryQuery): string {
  const filter = where ? ` WHERE ${where}` : "";
  return `SELECT ${columns.join(", ")} FROM booking_history${filter} ORDER BY ${orderBy}, rowid`;
}

export async function selectHistoryRows(query: HistoryQuery): Promise<SqlRow[]> {
  const db = await getDatabase();
  return db.select(historySelect(query), query.values ?? []);
}

/** The same rows, each as the list of the values of `query.columns` in that order. */
export async function selectHistoryValues(query: HistoryQuery): Promise<unknown[][]> {
  const db = await getDatabase();
  return selectValues(db, historySelect(query), query.values ?? [], query.columns);
}
