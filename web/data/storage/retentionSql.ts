// The desktop reading of customer retention, grouped in SQL. SQL settles
// every customer it can judge exactly like the page's own counting and hands
// over the rows of the rest:
// - the customer test and the one-row-per-booking rule are exact in SQL
//   (trim() is given every character the page's trim() removes, and the
//   placeholder and status tests compare ASCII words, which no other
//   character lower-cases to);
// - the customer key is exact when the name is ASCII once the Kelvin sign
//   (the one other character the page lower-cases to ASCII) is read as "k";
// - visits are ordered exactly when every start is in the page's own ISO form,
//   where text order is time order;
// - amounts are read by SQL in quarter rupees; the page first compares SQL's
//   reading of each distinct price and food-orders text with its own, and
//   names those that differ or are not whole quarters (whole quarters add up
//   exactly in any order, in SQL as in the page's doubles);
// - rows archived after that comparison are left to the page.
// A customer failing any of these is counted by the page from its rows.

import { ODD_HISTORY_TIMES_SQL } from "../pageTimeSql";

/** Every character String.prototype.trim() removes. */
const PAGE_WHITESPACE =
  "char(9, 10, 11, 12, 13, 32, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, " +
  "8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288, 65279)";

const trimmed = (column: string) => `trim(${column}, ${PAGE_WHITESPACE})`;

/** Whether the row of `alias` names a customer, exactly as the page judges it. */
function customerRowSql(alias: string): string {
  const name = trimmed(`${alias}.customer_name`);
  return (
    `(${name} <> '' AND lower(substr(${name}, 1, 7)) <> 'member ' ` +
    `AND lower(coalesce(${alias}.status, '')) NOT IN ('cancelled', 'deleted'))`
  );
}

/** Whether the customer row `s` comes before `h` in newest-start-first order. */
const comesBefore =
  "(s.start_time > h.start_time OR (s.start_time = h.start_time AND s.rowid < h.rowid))";

/**
 * Row ids up to this bound are written as fixed-width text so that "latest
 * start, then lowest row id" is one text maximum.
 */
const RID_BOUND = "999999999999999";
const ridTail = (rid: string) => `printf('%015d', ${RID_BOUND} - ${rid})`;
const ridOfTail = (key: string) => `(${RID_BOUND} - CAST(substr(${key}, 25) AS INTEGER))`;

/**
 * Amounts travel to SQL in quarter rupees, as whole numbers: every sum of
 * them below this bound is exact in SQL and in the page's own doubles, in
 * whatever order they are added.
 */
export const EXACT_QUARTERS_LIMIT = 2 ** 51;

/** SQL's own reading of a price as quarter rupees. */
const priceQuartersSql = (price: string) => `coalesce(4 * ${price}, 0)`;

/** SQL's own reading of a food-orders text as quarter rupees. */
function foodQuartersSql(text: string): string {
  const quantity = "json_extract(e.value, '$.quantity')";
  return (
    `(CASE WHEN ${text} = '[]' THEN 0 ` +
    `WHEN json_valid(${text}) AND json_type(${text}) = 'array' THEN ` +
    "(SELECT total(4 * coalesce(json_extract(e.value, '$.price'), 0) * " +
    `CASE WHEN ${quantity} > 0 THEN ${quantity} ELSE 1 END) ` +
    `FROM json_each(${text}) e WHERE e.type = 'object') ELSE 0 END)`
  );
}

/**
 * Bound values: $1 and $2 the price and food-orders texts whose amounts SQL
 * reads otherwise than the page (or that are not whole quarter rupees), as
 * JSON lists; $3 the row ids of rows whose times are not in the page's form;
 * $4 the highest row id when those were read (later rows are the page's).
 */
const GIVEN =
  "odd_prices(text) AS MATERIALIZED (SELECT value FROM json_each($1)), " +
  "odd_foods(text) AS MATERIALIZED (SELECT value FROM json_each($2)), " +
  "odd(rid) AS MATERIALIZED (SELECT value FROM json_each($3))";

/** Rows without a booking id, found through the booking id index. */
const NO_BOOKING_ID =
  "SELECT rowid FROM booking_history WHERE booking_id IS NULL UNION ALL " +
  "SELECT rowid FROM booking_history WHERE booking_id = ''";

/**
 * Booking keys that more than one row may share: repeated booking ids, and
 * the ids of rows without a booking id that repeat or meet a booking id.
 * Only rows with such a key need the look for an earlier copy.
 */
const SHARED_KEYS =
  "shared(k) AS MATERIALIZED (SELECT booking_id FROM booking_history WHERE booking_id <> '' " +
  "GROUP BY booking_id HAVING count(*) > 1 UNION " +
  "SELECT k FROM (SELECT coalesce(id, 'null') AS k FROM booking_history " +
  `WHERE rowid IN (${NO_BOOKING_ID})) GROUP BY k ` +
  "HAVING count(*) > 1 OR k IN (SELECT booking_id FROM booking_history))";

/** The key by which the page keeps one row per booking. */
const bookingKeySql = (alias: string) =>
  `coalesce(nullif(${alias}.booking_id, ''), ${alias}.id, 'null')`;

/** An earlier customer row of the booking of `h` (storage order breaks ties). */
const EARLIER_COPY =
  "(EXISTS (SELECT 1 FROM booking_history s " +
  `WHERE s.booking_id = ${bookingKeySql("h")} AND s.booking_id <> '' ` +
  `AND ${customerRowSql("s")} AND ${comesBefore}) ` +
  "OR EXISTS (SELECT 1 FROM booking_history s " +
  `WHERE s.rowid IN (${NO_BOOKING_ID}) AND coalesce(s.id, 'null') = ${bookingKeySql("h")} ` +
  `AND ${customerRowSql("s")} AND ${comesBefore}))`;

/** The customer rows that remain once each booking keeps its first row. */
const KEPT =
  "kept AS MATERIALIZED (SELECT h.rowid AS rid, h.start_time, " +
  `lower(replace(${trimmed("h.customer_name")}, char(8490), 'k')) || '::' || ` +
  `${trimmed("coalesce(h.whatsapp_number, '')")} AS ckey, ` +
  "coalesce(nullif(h.group_id, ''), nullif(h.booking_id, ''), h.id, 'null') AS vkey, " +
  "CASE WHEN h.price IN odd_prices OR h.food_orders IN odd_foods THEN NULL " +
  `ELSE ${priceQuartersSql("h.price")} + ${foodQuartersSql("h.food_orders")} END AS amount, ` +
  `(h.rowid BETWEEN 1 AND min($4, ${RID_BOUND}) AND h.rowid NOT IN odd) AS plain ` +
  `FROM booking_history h WHERE ${customerRowSql("h")} ` +
  `AND (${bookingKeySql("h")} NOT IN shared OR NOT ${EARLIER_COPY}))`;

/**
 * Per visit: its latest-starting row first met (start text and row id tail),
 * its amount, and whether SQL may count it.
 */
const VISITS =
  `visits AS MATERIALIZED (SELECT ckey, max(start_time || ${ridTail("rid")}) AS rep, ` +
  "total(amount) AS amount, total(abs(amount)) AS size, " +
  "(min(plain) AND count(amount) = count(*)) AS exact FROM kept GROUP BY ckey, vkey)";

/**
 * Per customer. The last visit is the latest one; among visits of one start,
 * the one met last (highest row id), as a stable sort by time leaves it.
 */
const CUSTOMERS =
  "customers AS MATERIALIZED (SELECT ckey, count(*) AS visit_count, " +
  "min(substr(rep, 1, 24)) AS first_visit, " +
  `max(substr(rep, 1, 24) || printf('%015d', ${ridOfTail("rep")})) AS last_key, ` +
  "max(rep) AS first_key, total(amount) AS spent, " +
  "(min(exact) AND length(CAST(ckey AS BLOB)) = length(ckey) " +
  `AND total(size) < ${EXACT_QUARTERS_LIMIT}) AS settled FROM visits GROUP BY ckey)`;

/**
 * One statement: first the customers SQL settles, in first-seen order, as
 * ["c", first start, first row id, name, WhatsApp number, visit count, first
 * visit, last visit, total spent in quarter rupees, last seat, last payment method]; then the
 * rows of every other customer, newest start first, as ["r", start, row id,
 * name, WhatsApp number, id, booking id, group id, price, food orders, seat,
 * payment method].
 */
export const RETENTION_SQL =
  `WITH ${GIVEN}, ${SHARED_KEYS}, ${KEPT}, ${VISITS}, ${CUSTOMERS} ` +
  "SELECT 'c' AS kind, f.start_time AS start_time, f.rowid AS rid, " +
  "f.customer_name AS customer_name, f.whatsapp_number AS whatsapp_number, " +
  "v.visit_count AS v1, v.first_visit AS v2, substr(v.last_key, 1, 24) AS v3, " +
  "v.spent AS v4, l.seat_name AS v5, l.payment_method AS v6, NULL AS v7 FROM customers v " +
  `JOIN booking_history f ON f.rowid = ${ridOfTail("v.first_key")} ` +
  "JOIN booking_history l ON l.rowid = CAST(substr(v.last_key, 25) AS INTEGER) " +
  "WHERE v.settled UNION ALL " +
  "SELECT 'r', h.start_time, h.rowid, h.customer_name, h.whatsapp_number, h.id, h.booking_id, " +
  "h.group_id, h.price, h.food_orders, h.seat_name, h.payment_method " +
  "FROM kept k JOIN booking_history h ON h.rowid = k.rid " +
  "WHERE k.ckey IN (SELECT ckey FROM customers WHERE settled IS NOT 1) " +
  "ORDER BY 1, 2 DESC, 3";

export const RETENTION_COLUMNS = [
  "kind",
  "start_time",
  "rid",
  "customer_name",
  "whatsapp_number",
  "v1",
  "v2",
  "v3",
  "v4",
  "v5",
  "v6",
  "v7",
] as const;

/**
 * What the page reads first: each distinct price ("p") and food-orders ("f")
 * text with SQL's reading of it in quarter rupees, the row ids of rows whose
 * times are not in the page's form ("o", from the partial index of just those
 * rows; `odd` says how to reach them), and the highest row id ("m").
 */
export function retentionInputsSql(odd: string): string {
  return (
    `SELECT 'p' AS kind, price AS value, ${priceQuartersSql("price")} AS quarters ` +
    "FROM booking_history GROUP BY price UNION ALL " +
    `SELECT 'f', food_orders, ${foodQuartersSql("food_orders")} FROM booking_history ` +
    "GROUP BY food_orders UNION ALL " +
    `SELECT 'o', rowid, NULL FROM ${odd} WHERE ${ODD_HISTORY_TIMES_SQL} UNION ALL ` +
    "SELECT 'm', max(rowid), NULL FROM booking_history"
  );
}
