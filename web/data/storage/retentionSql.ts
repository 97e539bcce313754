// The statements of the desktop retention reading (see retentionGrouped.ts).
// SQL groups the history on the raw texts the page keys by (name, WhatsApp
// number, group id, price, food orders), in the order of an index that holds
// them, so the grouping needs no sort; the page reads each group's texts by
// its own rules. Rows that only the page can judge come one by one: copies
// of one booking, rows without a booking id, rows whose booking id is also a
// group id, and rows whose times are not in the page's form.

import { ODD_HISTORY_TIMES_INDEX, ODD_HISTORY_TIMES_SQL } from "../pageTimeSql";

/**
 * Cancelled and deleted bookings are no visits (the words are ASCII, so
 * lower() is exact); the usual statuses are let through at once.
 */
const COUNTED_STATUS =
  "(status IN ('completed', 'expired', 'running', 'paused') " +
  "OR lower(coalesce(status, '')) NOT IN ('cancelled', 'deleted'))";

/** Placeholder names of group members, as SQL can tell them cheaply (the page judges the rest). */
const PLACEHOLDER_NAME = "customer_name GLOB '[Mm][Ee][Mm][Bb][Ee][Rr] [0-9A-Za-z]*'";

/**
 * Row ids up to this bound are written after a start as fixed-width numbers,
 * so that "latest start, then lowest (or highest) row id" is one text maximum.
 */
export const RID_BOUND = 999999999999999;
export const FIRST_KEY_BASE = 2 * (RID_BOUND + 1);
export const LAST_KEY_BASE = RID_BOUND + 1;

const NO_BOOKING_ID =
  "SELECT rowid FROM booking_history WHERE booking_id IS NULL UNION ALL " +
  "SELECT rowid FROM booking_history WHERE booking_id = ''";

/**
 * odd: rows whose times are not in the page's form; shared: booking keys more
 * than one row may hold (repeated booking ids, and ids of rows without one
 * that repeat or meet a booking id); crossed: group ids that are also
 * booking ids.
 */
function judgedSql(oddFrom: string): string {
  return (
    `odd(rid) AS MATERIALIZED (SELECT rowid FROM ${oddFrom} WHERE ${ODD_HISTORY_TIMES_SQL}), ` +
    "shared(k) AS MATERIALIZED (SELECT booking_id FROM booking_history " +
    "WHERE booking_id <> '' GROUP BY booking_id HAVING count(*) > 1 UNION " +
    "SELECT k FROM (SELECT coalesce(id, 'null') AS k FROM booking_history " +
    `WHERE rowid IN (${NO_BOOKING_ID})) GROUP BY k ` +
    "HAVING count(*) > 1 OR k IN (SELECT booking_id FROM booking_history)), " +
    "crossed(k) AS MATERIALIZED (SELECT group_id FROM booking_history WHERE group_id <> '' " +
    "AND group_id IN (SELECT booking_id FROM booking_history) GROUP BY group_id)"
  );
}

/** Columns of the answer; what each holds depends on the kind of row. */
export const RETENTION_COLUMNS = [
  "kind",
  "customer_name",
  "whatsapp_number",
  "group_id",
  "price",
  "food_orders",
  "a",
  "b",
  "c",
  "d",
  "e",
  "f",
  "g",
] as const;

/**
 * One statement, three kinds of rows:
 * - "g", a group of rows with the same name, WhatsApp number, group id, price
 *   and food orders: a = rows, b = earliest start, c = latest start, d = the
 *   latest start with the lowest row id among its rows, e = the latest start
 *   with the highest row id (d and e as start text and fixed-width number);
 * - "r", a row the page judges alone, newest start first: a = row id,
 *   b = start, c = id, d = booking id, e = seat, f = payment method,
 *   g = 1 when its times are not in the page's form;
 * - "m", a = the highest row id at the time of reading.
 * `customerFrom` and `oddFrom` name the tables (with or without an index).
 */
export function retentionSql(customerFrom: string, oddFrom: string): string {
  return (
    `WITH ${judgedSql(oddFrom)} ` +
    "SELECT 'g' AS kind, customer_name, whatsapp_number, group_id, price, food_orders, " +
    "count(*) AS a, min(start_time) AS b, max(start_time) AS c, " +
    `max(start_time || (${FIRST_KEY_BASE} - rowid)) AS d, ` +
    `max(start_time || (${LAST_KEY_BASE} + rowid)) AS e, NULL AS f, NULL AS g ` +
    `FROM ${customerFrom} WHERE ${COUNTED_STATUS} AND booking_id <> '' ` +
    "AND booking_id NOT IN shared " +
    "AND ((SELECT count(*) FROM crossed) = 0 OR booking_id NOT IN crossed) " +
    "AND ((SELECT count(*) FROM odd) = 0 OR rowid NOT IN odd) " +
    `AND rowid BETWEEN 1 AND ${RID_BOUND} ` +
    "GROUP BY customer_name, whatsapp_number, group_id, price, food_orders " +
    `HAVING NOT ${PLACEHOLDER_NAME} ` +
    "UNION ALL SELECT 'r', customer_name, whatsapp_number, group_id, price, food_orders, " +
    "rowid, start_time, id, booking_id, seat_name, payment_method, rowid IN odd " +
    `FROM booking_history WHERE ${COUNTED_STATUS} AND rowid IN (` +
    "SELECT rowid FROM booking_history WHERE booking_id IN shared UNION " +
    "SELECT rowid FROM booking_history WHERE booking_id IN crossed UNION " +
    `SELECT rid FROM odd UNION ${NO_BOOKING_ID} UNION ` +
    `SELECT rowid FROM booking_history WHERE rowid < 1 OR rowid > ${RID_BOUND}) ` +
    "UNION ALL SELECT 'm', NULL, NULL, NULL, NULL, NULL, max(rowid), NULL, NULL, NULL, NULL, " +
    "NULL, NULL FROM booking_history " +
    "ORDER BY 1, 8 DESC, 7"
  );
}

/** The table with each index named, and plain (for a database without them). */
export const INDEXED_TABLES = {
  customerFrom: "booking_history INDEXED BY idx_booking_history_customer",
  oddFrom: `booking_history INDEXED BY ${ODD_HISTORY_TIMES_INDEX}`,
};
export const PLAIN_TABLES = { customerFrom: "booking_history", oddFrom: "booking_history" };

/** Name, WhatsApp number, seat and payment method of the rows with the given ids ($1, JSON). */
export const ROWS_BY_ID_SQL =
  "SELECT rowid AS rid, customer_name, whatsapp_number, seat_name, payment_method " +
  "FROM booking_history WHERE rowid IN (SELECT value FROM json_each($1))";

/**
 * Every counted row under the names of the rows with the given ids ($1,
 * JSON), up to row id $2, newest start first, as the page's reading takes them.
 */
export const ROWS_BY_NAME_SQL =
  "SELECT rowid AS rid, id, booking_id, customer_name, whatsapp_number, group_id, start_time, " +
  "price, food_orders, seat_name, payment_method FROM booking_history " +
  "WHERE customer_name IN (SELECT customer_name FROM booking_history " +
  `WHERE rowid IN (SELECT value FROM json_each($1))) AND rowid <= $2 AND ${COUNTED_STATUS} ` +
  "ORDER BY start_time DESC, rowid";
