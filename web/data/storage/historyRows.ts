// Reading many history rows at once. Every result cell crosses the bridge on
// its own, which dominates the cost of the history readers (a year holds
// some 20,000 rows of 35 columns). In the desktop host the rows are packed
// by SQLite into JSON text, a few thousand rows per result cell, and
// unpacked here; values keep their stored kinds (text, integer, real,
// null), exactly as a plain select decodes them. The browser stub has no
// JSON functions, so there the rows come as a plain select.

import { getDatabase, type SqlRow, type SqlValue } from "../database";
import { isDesktopShell } from "../desktopShell";
import { BOOKING_HISTORY_FIELDS } from "../fieldColumns";

/** Every column of booking_history, in table order. */
export const HISTORY_COLUMNS: readonly string[] = [
  "id",
  ...Object.values(BOOKING_HISTORY_FIELDS).map((spec) => spec.column),
];

const ROWS_PER_CELL = 4000;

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
  const list = columns.join(", ");
  if (!isDesktopShell()) {
    return db.select(`SELECT ${list} FROM booking_history${filter} ORDER BY ${orderBy}`, values);
  }
  const packed = await db.select(
    `SELECT json_group_array(json_array(n, ${list})) AS rows FROM ` +
      `(SELECT ROW_NUMBER() OVER (ORDER BY ${orderBy}, rowid) AS n, ${list} ` +
      `FROM booking_history${filter}) GROUP BY (n - 1) / ${ROWS_PER_CELL}`,
    values,
  );
  const rows: SqlRow[] = [];
  for (const cell of packed) {
    for (const packedRow of JSON.parse(String(cell.rows)) as unknown[][]) {
      const row: SqlRow = {};
      for (let i = 0; i < columns.length; i += 1) row[columns[i]!] = packedRow[i + 1];
      rows[(packedRow[0] as number) - 1] = row;
    }
  }
  return rows;
}
