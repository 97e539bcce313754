// What the booking history page draws first, without reading a year of
// history: how many bookings and customer groups the whole history holds,
// and every entry of its first customer groups. SQL keeps one row per
// booking and keys the groups as the page does from the records of the
// whole read (the first copy of each booking newest archived first; the
// group id, else the group code, else the customer name), so the page can
// draw its first screen exactly as the whole read will draw it, and read
// the rest after.
//
// The keys are compared as SQL compares texts. Where a key column holds
// anything but text or NULL (a number, a blob), the page's records would
// read it as other text, so the answer is null and the page reads it all;
// so it is without the host's bridge.

import { getDatabase } from "../database";
import { bookingHistoryColumnsMapper } from "../mappers";
import type { BookingHistoryEntry } from "../records";
import { selectValues } from "../selectValues";
import { HISTORY_COLUMNS, HISTORY_TIME_COLUMNS } from "./historyRows";

export interface BookingHistoryOpening {
  /** Bookings in the whole history, one per booking. */
  bookings: number;
  /** Customer groups in the whole history. */
  groups: number;
  /** The kept entries of the first `groupLimit` groups, newest archived first. */
  entries: BookingHistoryEntry[];
}

const KEY_COLUMNS = ["id", "booking_id", "group_id", "group_code", "customer_name"];

const COUNTS = ["history_bookings", "history_groups", "history_odd_keys"] as const;

// The whole read's order is archived_at DESC, ties in storage order (NULLs
// last, as SQL sorts them). A booking's key is its booking id, else the
// row's id; a group's the group id, else the group code, else the name.
const OPENING_SQL = `WITH keyed AS (
  SELECT rowid AS history_rowid,
    COALESCE(NULLIF(booking_id, ''), id, '') AS booking_key,
    COALESCE(NULLIF(group_id, ''), NULLIF(group_code, ''), customer_name, '') AS group_key,
    ROW_NUMBER() OVER (ORDER BY archived_at DESC, rowid) AS position
  FROM booking_history
), kept AS MATERIALIZED (
  SELECT history_rowid, group_key, position FROM (
    SELECT history_rowid, group_key, position,
      ROW_NUMBER() OVER (PARTITION BY booking_key ORDER BY position) AS copy
    FROM keyed
  ) WHERE copy = 1
), first_groups AS (
  SELECT group_key FROM kept GROUP BY group_key ORDER BY MIN(position) LIMIT $1
)
SELECT ${HISTORY_COLUMNS.map((column) => `h.${column} AS ${column}`).join(", ")},
  (SELECT COUNT(*) FROM kept) AS history_bookings,
  (SELECT COUNT(DISTINCT group_key) FROM kept) AS history_groups,
  (SELECT COUNT(*) FROM booking_history WHERE ${KEY_COLUMNS.map(
    (column) => `typeof(${column}) NOT IN ('text', 'null')`,
  ).join(" OR ")}) AS history_odd_keys
FROM kept JOIN booking_history h ON h.rowid = kept.history_rowid
WHERE kept.group_key IN (SELECT group_key FROM first_groups)
ORDER BY kept.position`;

/**
 * The counts of the whole history and the entries of its first `groupLimit`
 * customer groups; null when the history holds keys the page would read
 * otherwise than SQL compares them, or without the host's bridge.
 */
export async function getBookingHistoryOpening(
  groupLimit: number,
): Promise<BookingHistoryOpening | null> {
  const db = await getDatabase();
  // The browser stub reads only the statements the page's other readers send.
  if (!db.selectArrays) return null;
  const listed = [...HISTORY_COLUMNS, ...COUNTS];
  const rows = await selectValues(db, OPENING_SQL, [groupLimit], listed, {
    times: HISTORY_TIME_COLUMNS,
  });
  const first = rows[0];
  if (!first) return { bookings: 0, groups: 0, entries: [] };
  const count = (name: (typeof COUNTS)[number]) => Number(first[listed.indexOf(name)]);
  if (count("history_odd_keys") !== 0) return null;
  const mapper = bookingHistoryColumnsMapper();
  return {
    bookings: count("history_bookings"),
    groups: count("history_groups"),
    entries: rows.map((values) => mapper.values(values)),
  };
}
