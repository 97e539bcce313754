// Reading many history rows at once (a year holds some 20,000 rows of 35
// columns), as row objects or, for readers that map every column, as lists
// of values (see selectValues.ts). Ties in the requested order fall back to
// storage order, so the result order is always the same.
//
// The whole history newest archived first (what the history page reads),
// and a year of it newest started first (the reports), are read in chunks:
// each chunk starts after the last row of the one before (its time, then
// its rowid), and the next chunk is asked for before
// the page maps this one, so the bridge reads and writes one while the page
// maps the other, and the page holds only one chunk of raw rows at a time.
// The history only grows: every row there when a read begins is read once,
// and a copy archived during the read may or may not be among them (newest
// archived, it lands ahead of the rows already read and is not).
//
// A reader whose mapper reads its time columns only as times names them
// (`times`): their texts in the page's own form then cross the bridge as
// numbers and reach the mapper as Dates (see columnLayout.ts), a quarter
// less text for a whole history row and no date text to read on the page.
//
// A reader that builds its records from whole chunks takes each chunk's
// columns as the host sends them (mapHistoryColumnsNewestFirst): no list
// per row in between, and each distinct value of a column decoded once.

import { getDatabase, type SqlRow, type SqlValue } from "../database";
import { BOOKING_HISTORY_COLUMNS } from "../mappers/bookings";
import { selectColumns, type SelectedColumns } from "../selectColumns";
import { selectValues } from "../selectValues";
import type { LayoutColumn } from "../sqlTypes";

/** Every column of booking_history, in table order. */
export const HISTORY_COLUMNS: readonly string[] = BOOKING_HISTORY_COLUMNS;

/** The time columns of booking_history, texts in the page's own form as a rule. */
export const HISTORY_TIME_COLUMNS: readonly string[] = [
  "start_time",
  "end_time",
  "created_at",
  "archived_at",
];

export interface HistoryQuery {
  columns: readonly string[];
  /** e.g. "start_time >= $1"; values bound as parameters. */
  where?: string;
  values?: SqlValue[];
  /** e.g. "archived_at DESC"; row order of the result. */
  orderBy: string;
  /**
   * Columns among `columns` whose mapper reads them only as times: their
   * values may then come as Dates (see ArraysOptions in sqlTypes.ts).
   */
  times?: readonly string[];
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
  /** The time the rows go newest first by: the archive time unless given. */
  by?: "archived_at" | "start_time";
  /** Rows per request; HISTORY_CHUNK_ROWS unless a test asks for less. */
  chunkRows?: number;
  /** As in HistoryQuery: columns `map` reads only as times, which may come as Dates. */
  times?: readonly string[];
}

/** How a chunked read gets its chunks and the key of a chunk's last row. */
interface ChunkSource<C> {
  read(query: string, values: SqlValue[], names: readonly string[]): Promise<C>;
  count(chunk: C): number;
  /** The value at `column` of the chunk's last row, as a row list would hold it. */
  lastValue(chunk: C, column: number): unknown;
}

/**
 * The rows that match `query.where`, newest first by `query.by`, ties in
 * storage order (as `selectHistoryValues` with "<by> DESC" gives them), each
 * given to `map` as the list of the values of `query.columns`. The list may
 * carry further values after those; mappers read by position.
 */
export async function mapHistoryNewestFirst<T>(
  query: NewestFirstQuery,
  map: (values: unknown[]) => T,
): Promise<T[]> {
  const db = await getDatabase();
  const whole = () => wholeNewestFirst(query, map);
  // The browser stub reads its rows in one go in any case.
  if (!db.selectArrays) return whole();
  const options = { times: query.times ?? [] };
  const source: ChunkSource<unknown[][]> = {
    read: (sql, values, names) => selectValues(db, sql, values, names, options),
    count: (rows) => rows.length,
    lastValue: (rows, column) => rows[rows.length - 1]![column],
  };
  return readNewestFirst(
    query,
    source,
    (rows, into) => {
      for (const values of rows) into.push(map(values));
    },
    whole,
  );
}

/**
 * Maps the rows of a chunked read: a chunk at a time from its columns (the
 * columns of `query.columns` in that order, the read's own key columns
 * after them), or, where the connection has no column layout, a row at a
 * time from its list of values as for mapHistoryNewestFirst. Both must give
 * the same records.
 */
export interface HistoryColumnsMapper<T> {
  columns(columns: readonly LayoutColumn[], count: number): readonly T[];
  values(values: unknown[]): T;
}

/**
 * The rows of mapHistoryNewestFirst, in the same order, mapped straight
 * from the columns as the host sends them (see selectColumns.ts): no list
 * per row in between.
 */
export async function mapHistoryColumnsNewestFirst<T>(
  query: NewestFirstQuery,
  mapper: HistoryColumnsMapper<T>,
): Promise<T[]> {
  const db = await getDatabase();
  if (!db.selectColumns) return mapHistoryNewestFirst(query, mapper.values);
  const options = { times: query.times ?? [] };
  const source: ChunkSource<SelectedColumns> = {
    read: async (sql, values, names) => {
      const set = await selectColumns(db, sql, values, names, options);
      // Only a connection without the column layout answers null, and this one has it.
      if (!set) throw new Error("The SQL bridge answered select with an unexpected value.");
      return set;
    },
    count: (set) => set.count,
    lastValue: ({ columns, count }, at) => {
      const column = columns[at]!;
      const value = column.values[column.index[count - 1]!];
      return column.listsTimes && typeof value === "number" ? new Date(value) : value;
    },
  };
  return readNewestFirst(
    query,
    source,
    ({ columns, count }, into) => {
      for (const record of mapper.columns(columns, count)) into.push(record);
    },
    () => wholeNewestFirst(query, mapper.values),
  );
}

/** The whole read in one select, each row mapped from its list of values. */
async function wholeNewestFirst<T>(
  query: NewestFirstQuery,
  map: (values: unknown[]) => T,
): Promise<T[]> {
  const by = query.by ?? "archived_at";
  const rows = await selectHistoryValues({ ...query, orderBy: `${by} DESC` });
  return rows.map(map);
}

async function readNewestFirst<C, T>(
  query: NewestFirstQuery,
  source: ChunkSource<C>,
  mapChunk: (chunk: C, into: T[]) => void,
  whole: () => Promise<T[]>,
): Promise<T[]> {
  const by = query.by ?? "archived_at";
  const chunkRows = query.chunkRows ?? HISTORY_CHUNK_ROWS;
  const given = query.values ?? [];
  // The key of each row (its time and rowid) comes after the wanted columns;
  // a time among them is not sent twice.
  const timeColumn = query.columns.indexOf(by);
  const keyColumns =
    timeColumn < 0 ? ["history_key_time", "history_key_rowid"] : ["history_key_rowid"];
  const names = [...query.columns, ...keyColumns];
  const list = [
    ...query.columns,
    ...(timeColumn < 0 ? [`${by} AS history_key_time`] : []),
    "rowid AS history_key_rowid",
  ];
  const timeAt = timeColumn < 0 ? query.columns.length : timeColumn;
  const rowidAt = names.length - 1;
  const read = (after: string | null, values: SqlValue[]) => {
    const conditions = [query.where && `(${query.where})`, after].filter(Boolean);
    const filter = conditions.length > 0 ? ` WHERE ${conditions.join(" AND ")}` : "";
    return source.read(
      `SELECT ${list.join(", ")} FROM booking_history${filter} ` +
        `ORDER BY ${by} DESC, rowid LIMIT ${chunkRows}`,
      [...given, ...values],
      names,
    );
  };
  const at = (offset: number) => `$${given.length + offset}`;
  // Both times are text or NULL (the columns' affinity makes any number
  // text); NULLs come last, in storage order.
  const afterText = (time: string, rowid: SqlValue) =>
    read(`${by} <= ${at(1)} AND (${by} < ${at(1)} OR rowid > ${at(2)})`, [time, rowid]);
  const afterNull = (rowid: SqlValue) => read(`${by} IS NULL AND rowid > ${at(1)}`, [rowid]);
  const nullsFromStart = () => read(`${by} IS NULL`, []);

  const mapped: T[] = [];
  let phase: "first" | "text" | "nulls" = "first";
  let pending = read(null, []);
  for (;;) {
    const chunk = await pending;
    let next: Promise<C> | null = null;
    if (source.count(chunk) === chunkRows) {
      const time = source.lastValue(chunk, timeAt);
      const rowid = source.lastValue(chunk, rowidAt);
      if (typeof rowid !== "number") return whole();
      // A time that is not valid UTF-8 reaches the page with U+FFFD in
      // place of its bytes: bound back, it would not be the stored time.
      if (typeof time === "string" && !time.includes("\ufffd")) {
        next = afterText(time, rowid);
        phase = "text";
      } else if (time instanceof Date) {
        // Sent as a number only when stored in the page's own form, which
        // is what toISOString() gives back.
        next = afterText(time.toISOString(), rowid);
        phase = "text";
      } else if (time === null) {
        next = afterNull(rowid);
        phase = "nulls";
      } else {
        // A blob sorts ahead of all text and cannot be bound back, nor can
        // such a text.
        return whole();
      }
    } else if (phase === "text") {
      next = nullsFromStart();
      phase = "nulls";
    }
    // Settled by the next turn of the loop; until then a failure waits there.
    next?.catch(() => {});
    mapChunk(chunk, mapped);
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
  return selectValues(db, historySelect(query), query.values ?? [], listed, {
    times: query.times ?? [],
  });
}
