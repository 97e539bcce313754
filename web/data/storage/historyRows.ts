// Reading many history rows at once (a year holds some 20,000 rows of 35
// columns), as row objects or, for readers that map every column, as lists
// of values (see selectValues.ts). Ties in the requested order fall back to
// storage order, so the result order is always the same.
//
// The whole history newest archived first (what the history page reads),
// and a year of it newest started first (the reports), are read in chunks
// between keys (a row's time, then its rowid): a small select gives the
// keys of the rows one, two and three chunks' lengths after the last key
// (one key a select newest started first, see readPace), and a chunk
// is every row after one key up to and including the next. The
// keys come ahead of the chunks, so a few chunks are asked for at once: the
// bridge reads and writes them (on connections of their own) while the page
// maps the one before, and the page holds no more raw rows than those.
// The chunks cover the history without a gap or an overlap: every row there
// when a read begins is read once, and a copy archived during the read may
// or may not be among them.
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
import { selectColumns } from "../selectColumns";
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

/**
 * Rows per request of a chunked read (a year of history is some twenty
 * chunks): small enough that the page starts mapping soon and each answer
 * is soon garbage, large enough that the requests' own cost stays small.
 */
export const HISTORY_CHUNK_ROWS = 1000;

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

/**
 * The rows that match `query.where`, newest first by `query.by`, ties in
 * storage order (as `selectHistoryValues` with "<by> DESC" gives them), each
 * given to `map` as the list of the values of `query.columns`.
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
  return readNewestFirst(
    query,
    (sql, values) => selectValues(db, sql, values, query.columns, options),
    (rows, into) => {
      for (const values of rows) into.push(map(values));
    },
    whole,
  );
}

/**
 * Maps the rows of a chunked read: a chunk at a time from its columns (the
 * columns of `query.columns` in that order), or, where the connection has
 * no column layout, a row at a time from its list of values as for
 * mapHistoryNewestFirst. Both must give the same records.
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
  return readNewestFirst(
    query,
    async (sql, values) => {
      const set = await selectColumns(db, sql, values, query.columns, options);
      // Only a connection without the column layout answers null, and this one has it.
      if (!set) throw new Error("The SQL bridge answered select with an unexpected value.");
      return set;
    },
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

/**
 * How a chunked read goes: `keys`, the keys one key select gives, and
 * `ahead`, the chunks asked for and not yet mapped before the page maps the
 * oldest (the keys of a select add their chunks at once, so up to
 * `keys` - 1 more).
 *
 * Newest archived first, a select gives the keys of the next three chunks,
 * read in one statement in one snapshot, so they come in order; asked for
 * one at a time, each waited on the answer before it behind the chunks
 * crossing the bridge. Six chunks are in flight: the bridge's connections
 * all stay busy while the page maps one, and the replies, which cross the
 * window's bridge one after the other, never leave it waiting. Each key is
 * found by stepping from the last one, so three keys step six chunks'
 * lengths: cheap along the archive-time index, which is in the read's
 * order. Newest started first, the start-time index gives ties in the
 * other order, each step goes through a sorter, and the steps cost more
 * than the answers saved: one key a select there, three chunks ahead.
 */
function readPace(by: string): { keys: number; ahead: number } {
  return by === "archived_at" ? { keys: 3, ahead: 6 } : { keys: 1, ahead: 3 };
}

/** Where a chunk ends: the time and rowid of its last row. */
interface HistoryKey {
  time: string | null;
  rowid: number;
}

/**
 * A part of the read's order: the rows with a time, newest first, then
 * those without, in storage order. `after` and `upTo` are the conditions
 * for rows past a key and for rows up to and including it; `bind` gives
 * the placeholder of each value they bind.
 */
interface HistorySection {
  rows: string;
  after(key: HistoryKey, bind: (value: SqlValue) => string): string;
  upTo(key: HistoryKey, bind: (value: SqlValue) => string): string;
}

function historySections(by: string): HistorySection[] {
  // Both times are text or NULL (the columns' affinity makes any number
  // text), and a blob sorts ahead of all text: these ranges are the order's.
  return [
    {
      rows: `${by} IS NOT NULL`,
      after: (key, bind) => {
        const time = bind(key.time);
        return `${by} <= ${time} AND (${by} < ${time} OR rowid > ${bind(key.rowid)})`;
      },
      upTo: (key, bind) => {
        const time = bind(key.time);
        return `${by} >= ${time} AND (${by} > ${time} OR rowid <= ${bind(key.rowid)})`;
      },
    },
    {
      rows: `${by} IS NULL`,
      after: (key, bind) => `rowid > ${bind(key.rowid)}`,
      upTo: (key, bind) => `rowid <= ${bind(key.rowid)}`,
    },
  ];
}

/** Marks a key that cannot be bound back (see keyOf). */
const UNBOUND = Symbol("unbound key");

/**
 * The keys a key select answered, in the order of their steps (fewer than
 * asked when the rows ran out first: a step has a row only when those
 * before it have).
 */
function keysOf(rows: SqlRow[]): HistoryKey[] | typeof UNBOUND {
  const ordered = [...rows].sort((a, b) => Number(a.history_key_step) - Number(b.history_key_step));
  const keys: HistoryKey[] = [];
  for (const [step, row] of ordered.entries()) {
    if (row.history_key_step !== step) return UNBOUND;
    const key = keyOf(row);
    if (key === UNBOUND) return UNBOUND;
    keys.push(key);
  }
  return keys;
}

/** The key of one row of a key select. */
function keyOf(row: SqlRow): HistoryKey | typeof UNBOUND {
  const time = row.history_key_time;
  const rowid = row.history_key_rowid;
  if (typeof rowid !== "number") return UNBOUND;
  // A time that is not valid UTF-8 reaches the page with U+FFFD in place of
  // its bytes: bound back, it would not be the stored time. A blob cannot
  // be bound back either.
  if (time === null || (typeof time === "string" && !time.includes("\ufffd"))) {
    return { time, rowid };
  }
  return UNBOUND;
}

/** A rejection handled later: until the promise is awaited, a failure waits there. */
function settledLater<P>(promise: Promise<P>): Promise<P> {
  promise.catch(() => {});
  return promise;
}

async function readNewestFirst<C, T>(
  query: NewestFirstQuery,
  readChunk: (sql: string, values: SqlValue[]) => Promise<C>,
  mapChunk: (chunk: C, into: T[]) => void,
  whole: () => Promise<T[]>,
): Promise<T[]> {
  const db = await getDatabase();
  const by = query.by ?? "archived_at";
  const chunkRows = query.chunkRows ?? HISTORY_CHUNK_ROWS;
  const order = `ORDER BY ${by} DESC, rowid`;
  const statement = (
    section: HistorySection,
    after: HistoryKey | null,
    upTo: HistoryKey | null,
  ) => {
    const values = [...(query.values ?? [])];
    const bind = (value: SqlValue) => {
      values.push(value);
      return `$${values.length}`;
    };
    // The keys' ranges come first: of two ranges on the same column (a
    // year of start times and a chunk's), the engine walks the index over
    // the first it is given.
    const conditions = [
      ...(after ? [section.after(after, bind)] : []),
      ...(upTo ? [section.upTo(upTo, bind)] : []),
      section.rows,
      ...(query.where ? [`(${query.where})`] : []),
    ];
    return { where: ` WHERE ${conditions.join(" AND ")} `, values };
  };
  const { keys: keysPer, ahead } = readPace(by);
  // The keys of the next `keysPer` chunks after `after`: the rows a
  // chunk's length on, twice that, and so on, in one statement.
  const keysAfter = (section: HistorySection, after: HistoryKey | null) => {
    const { where, values } = statement(section, after, null);
    const sql = Array.from(
      { length: keysPer },
      (_, step) =>
        `SELECT ${step} AS history_key_step, * FROM (SELECT ${by} AS history_key_time, ` +
        `rowid AS history_key_rowid FROM booking_history${where}${order} ` +
        `LIMIT 1 OFFSET ${(step + 1) * chunkRows - 1})`,
    ).join(" UNION ALL ");
    return settledLater(db.select(sql, values).then(keysOf));
  };
  const chunkBetween = (
    section: HistorySection,
    after: HistoryKey | null,
    upTo: HistoryKey | null,
  ) => {
    const { where, values } = statement(section, after, upTo);
    const sql = `SELECT ${query.columns.join(", ")} FROM booking_history${where}${order}`;
    return settledLater(readChunk(sql, values));
  };

  const mapped: T[] = [];
  const pending: Promise<C>[] = [];
  const sections = historySections(by);
  // The rows without a time start from no key: their first key is asked for at once.
  const firstKeys = sections.map((section) => keysAfter(section, null));
  for (const [at, section] of sections.entries()) {
    let last: HistoryKey | null = null;
    let nextKeys = firstKeys[at]!;
    for (;;) {
      const keys = await nextKeys;
      if (keys === UNBOUND) return whole();
      // Fewer keys than asked: the section ends after the last of them.
      const ends = keys.length < keysPer;
      if (!ends) nextKeys = keysAfter(section, keys[keys.length - 1]!);
      for (const key of keys) {
        pending.push(chunkBetween(section, last, key));
        last = key;
      }
      if (ends) {
        pending.push(chunkBetween(section, last, null));
        break;
      }
      while (pending.length >= ahead) mapChunk(await pending.shift()!, mapped);
    }
  }
  while (pending.length > 0) mapChunk(await pending.shift()!, mapped);
  return mapped;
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
