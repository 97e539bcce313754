// Reading many history rows at once (a year holds some 20,000 rows of 35
// columns), as row objects or, for readers that map every column, as lists
// of values (see selectValues.ts). Ties in the requested order fall back to
// storage order, so the result order is always the same.
//
// The whole history newest archived first (what the history page reads) is
// read in chunks: each chunk starts after the last row of the one before
// (its archive time, then its rowid), and the next chunk is asked for before
// the page maps this one, so the bridge reads and writes one while the page
// maps the other, and the page holds only one chunk of raw rows at a time.
// The history only grows, and a copy archived during a read gets the newest
// archive time, ahead of the rows already read: the result is the history as
// it was when the read began.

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

/** Rows per request of a chunked read (a year of history is some ten chunks). */
export const HISTORY_CHUNK_ROWS = 2000;

export interface NewestFirstQuery {
  columns: readonly string[];
  /** e.g. "category = $1"; values bound as parameters. */
  where?: string;
  values?: SqlValue[];
  /** Rows per request; HISTORY_CHUNK_ROWS unless a test asks for less. */
  chunkRows?: number;
}

// The key columns a chunked read adds after the wanted ones.
const KEY_ARCHIVED = "archived_at AS history_key_archived";
const KEY_ROWID = "rowid AS history_key_rowid";
const KEY_NAMES = ["history_key_archived", "history_key_rowid"];

/**
 * The rows that match `query.where`, newest archived first, ties in storage
 * order (as `selectHistoryValues` with "archived_at DESC" gives them), each
 * given to `map` as the list of the values of `query.columns`. The list may
 * carry further values after those; mappers read by position.
 */
export async function mapHistoryNewestFirst<T>(
  query: NewestFirstQuery,
  map: (values: unknown[]) => T,
): Promise<T[]> {
  const db = await getDatabase();
  const whole = () =>
    selectHistoryValues({ ...query, orderBy: "archived_at DESC" }).then((rows) => rows.map(map));
  // The browser stub reads its rows in one go in any case.
  if (!db.selectArrays) return whole();

  const chunkRows = query.chunkRows ?? HISTORY_CHUNK_ROWS;
  const given = query.values ?? [];
  const names = [...query.columns, ...KEY_NAMES];
  const list = [...query.columns, KEY_ARCHIVED, KEY_ROWID].join(", ");
  const archivedAt = query.columns.length;
  const read = (after: string | null, values: SqlValue[]) => {
    const conditions = [query.where && `(${query.where})`, after].filter(Boolean);
    const filter = conditions.length > 0 ? ` WHERE ${conditions.join(" AND ")}` : "";
    return selectValues(
      db,
      `SELECT ${list} FROM booking_history${filter} ORDER BY archived_at DESC, rowid LIMIT ${chunkRows}`,
      [...given, ...values],
      names,
    );
  };
  const at = (offset: number) => `$${given.length + offset}`;
  // Archive times are text or NULL (the column's affinity makes any number
  // text); NULLs come last, in storage order.
  const afterText = (archived: string, rowid: SqlValue) =>
    read(`archived_at <= ${at(1)} AND (archived_at < ${at(1)} OR rowid > ${at(2)})`, [
      archived,
      rowid,
    ]);
  const afterNull = (rowid: SqlValue) => read(`archived_at IS NULL AND rowid > ${at(1)}`, [rowid]);
  const nullsFromStart = () => read("archived_at IS NULL", []);

  const mapped: T[] = [];
  let phase: "first" | "text" | "nulls" = "first";
  let pending = read(null, []);
  for (;;) {
    const rows = await pending;
    let next: Promise<unknown[][]> | null = null;
    const last = rows[rows.length - 1];
    if (last && rows.length === chunkRows) {
      const archived = last[archivedAt];
      const rowid = last[archivedAt + 1];
      if (typeof rowid !== "number") return whole();
      if (typeof archived === "string") {
        next = afterText(archived, rowid);
        phase = "text";
      } else if (archived === null) {
        next = afterNull(rowid);
        phase = "nulls";
      } else {
        // A blob sorts ahead of all text and cannot be bound back.
        return whole();
      }
    } else if (phase === "text") {
      next = nullsFromStart();
      phase = "nulls";
    }
    // Settled by the next turn of the loop; until then a failure waits there.
    next?.catch(() => {});
    for (const values of rows) mapped.push(map(values));
    if (!next) return mapped;
    pending = next;
  }
}

export async function selectHistoryRows(query: HistoryQuery): Promise<SqlRow[]> {
  const db = await getDatabase();
  return db.select(historySelect(query), query.values ?? []);
}

/**
 * The same rows, each as the list of the values of `listed` (by default
 * `query.columns`) in that order; a listed column the query does not select
 * reads as undefined.
 */
export async function selectHistoryValues(
  query: HistoryQuery,
  listed: readonly string[] = query.columns,
): Promise<unknown[][]> {
  const db = await getDatabase();
  return selectValues(db, historySelect(query), query.values ?? [], listed);
}
