// Seat usage for the analytics page, over live bookings and the history.
//
// In the desktop database the figures are grouped in SQL. A session needs
// the page's own judgement only when it could be merged with another one
// (its booking key or its times and price are shared by another row) or
// when its times are not in the page's ISO form; those rows are read in the
// merge order and go through the same merge and tally as in the browser. Every
// other row is certainly kept, and SQL counts it by local hour, price,
// food-orders text, category and occupancy point; the texts SQL groups by
// (prices, food orders, names) are then read by the page's own rules.
// "All" judges the whole history at once, grouped by booking key and by
// session; a shorter period reads only its own rows and the few the merge
// may join them to, so that a day's figures do not cost a pass over years.
// The grouping statement itself finds the rows with odd times and reads the
// live bookings, so a booking archived while the page reads is counted once
// and never misread; the starts the page must know beforehand are checked
// against what that statement saw.

import { getDatabase, type Connection, type SqlRow } from "../database";
import { isDesktopShell } from "../desktopShell";
import { toDateOrNull } from "../mappers/decode";
import { selectHistoryRows } from "./historyRows";
import {
  computeAnalyticsUsage,
  mergeUsageSessions,
  UsageTally,
  type AnalyticsUsage,
  type UsageCapacity,
  type UsageSession,
} from "./analyticsUsage";
import {
  localHourSql,
  millis,
  offsetsCovering,
  pageStartEdgeSql,
  type CoveredOffsets,
} from "./localHourSql";
import { oddHistoryRowsSql } from "./oddHistoryTimes";

const SESSION_COLUMNS =
  "id, category, customer_name, seat_name, status, price, food_orders, start_time, end_time";

const textOrNull = (value: unknown): string | null =>
  value === null || value === undefined ? null : String(value);

function toSession(row: SqlRow, bookingKey: unknown): UsageSession {
  return {
    bookingKey: String(bookingKey || row.id),
    category: textOrNull(row.category),
    customerName: textOrNull(row.customer_name),
    seatName: textOrNull(row.seat_name),
    status: textOrNull(row.status),
    price: row.price,
    foodOrders: row.food_orders,
    startText: textOrNull(row.start_time),
    endText: textOrNull(row.end_time),
  };
}

/** History rows without a booking id, found through the booking id index. */
const NO_BOOKING_ID =
  "SELECT rowid FROM booking_history WHERE booking_id IS NULL UNION ALL " +
  "SELECT rowid FROM booking_history WHERE booking_id = ''";

/**
 * Keys that are not history booking ids but may meet one, or each other:
 * live booking ids and the ids of history rows without a booking id.
 */
const SPECIAL_KEYS =
  "sk0 AS (SELECT COALESCE(id, 'null') AS k FROM bookings UNION ALL " +
  `SELECT COALESCE(id, 'null') FROM booking_history WHERE rowid IN (${NO_BOOKING_ID})), ` +
  "sk AS MATERIALIZED (SELECT k FROM sk0 GROUP BY k HAVING COUNT(*) > 1 " +
  "OR k IN (SELECT booking_id FROM booking_history))";

/**
 * The history rows that only the page can judge: times outside the page's
 * form (`odd`), and rows the merge may join to another: the same booking
 * key, the same start, end and price, or a start the merge may find equal
 * to that of an odd row or a live booking ($1).
 */
const JUDGED_ROWS =
  "SELECT rid FROM odd UNION " +
  "SELECT rowid FROM booking_history WHERE start_time IN (SELECT value FROM json_each($1)) UNION " +
  "SELECT rowid FROM booking_history WHERE booking_id IN (SELECT booking_id FROM booking_history " +
  "WHERE booking_id <> '' GROUP BY booking_id HAVING COUNT(*) > 1) UNION " +
  "SELECT rowid FROM booking_history WHERE booking_id IN (SELECT k FROM sk) UNION " +
  `SELECT rowid FROM booking_history WHERE rowid IN (${NO_BOOKING_ID}) ` +
  "AND COALESCE(id, 'null') IN (SELECT k FROM sk) UNION " +
  "SELECT h.rowid FROM booking_history h JOIN (SELECT start_time, end_time, price " +
  "FROM booking_history GROUP BY end_time, start_time, price " +
  "HAVING COUNT(*) > 1 OR price IS NULL OR price = '') g " +
  "ON h.start_time = g.start_time AND h.end_time = g.end_time AND h.price IS g.price";

/** SQL: the booking key the merge reads for history row `x`. */
const keyOf = (x: string) => `COALESCE(NULLIF(${x}.booking_id, ''), ${x}.id, 'null')`;

const COUNTED_SQL = "status IN ('running', 'paused', 'expired', 'completed')";

/**
 * The same rows for a period short of the whole history, without reading
 * the rest of it: the rows that may count in the period ($2 to $3, now $4,
 * the occupancy points $5) are judged when they could be merged with
 * another row, and the rows the merge may join them to are followed from
 * there, through shared booking keys and sessions, until none is left. The
 * rows with odd times and those the odd and live rows may meet (`odd`, $1)
 * start the chase too: the merge may join them to rows of the period.
 */
const JUDGED_IN_PERIOD =
  "m AS MATERIALIZED (" +
  `SELECT rowid AS rid FROM booking_history WHERE ${COUNTED_SQL} AND start_time >= $2 AND start_time <= $3 UNION ` +
  `SELECT rowid FROM booking_history WHERE ${COUNTED_SQL} ` +
  "AND end_time > json_extract($5, '$[0]') AND start_time <= json_extract($5, '$[#-1]') UNION " +
  `SELECT rowid FROM booking_history WHERE ${COUNTED_SQL} AND end_time > $4 AND start_time <= $4), ` +
  "s AS MATERIALIZED (SELECT rid FROM odd UNION " +
  "SELECT rowid FROM booking_history WHERE start_time IN (SELECT value FROM json_each($1)) UNION " +
  "SELECT x.rowid FROM booking_history x WHERE x.rowid IN m AND (" +
  "(x.booking_id <> '' AND EXISTS (SELECT 1 FROM booking_history h " +
  "WHERE h.booking_id = x.booking_id AND h.rowid <> x.rowid)) " +
  "OR x.booking_id IN (SELECT k FROM sk) " +
  "OR ((x.booking_id IS NULL OR x.booking_id = '') AND COALESCE(x.id, 'null') IN (SELECT k FROM sk)) " +
  "OR x.price IS NULL OR x.price = '' " +
  "OR EXISTS (SELECT 1 FROM booking_history h WHERE h.end_time = x.end_time " +
  "AND h.start_time = x.start_time AND h.price = x.price AND h.rowid <> x.rowid))), " +
  "d(rid) AS (SELECT rid FROM s " +
  "UNION SELECT h.rowid FROM d JOIN booking_history x ON x.rowid = d.rid " +
  `JOIN booking_history h ON h.booking_id = ${keyOf("x")} ` +
  "UNION SELECT h.rowid FROM d JOIN booking_history x ON x.rowid = d.rid " +
  `JOIN booking_history h ON h.id = ${keyOf("x")} AND (h.booking_id IS NULL OR h.booking_id = '') ` +
  "UNION SELECT h.rowid FROM d JOIN booking_history x ON x.rowid = d.rid " +
  "JOIN booking_history h ON h.id IS NULL AND (h.booking_id IS NULL OR h.booking_id = '') " +
  `WHERE ${keyOf("x")} = 'null' ` +
  "UNION SELECT h.rowid FROM d JOIN booking_history x ON x.rowid = d.rid " +
  "JOIN booking_history h ON h.end_time = x.end_time AND h.start_time = x.start_time " +
  "AND (h.price = x.price OR (COALESCE(h.price, '') = '' AND COALESCE(x.price, '') = '')))";

/** The start the merge compares, as page-form text: its time when readable, else its digits. */
function mergeStart(text: string | null): string | null {
  let moment = toDateOrNull(text)?.getTime() ?? null;
  if (moment === null && text !== null && /^\d+$/.test(text)) moment = Number(text);
  return moment !== null && Math.abs(moment) <= 8.64e15 ? new Date(moment).toISOString() : null;
}

/**
 * The first reading: the starts the merge may find equal to that of a live
 * booking or of a history row with odd times ("live", "odd"; the page reads
 * them), and the earliest and latest history start in the page's form from
 * $1 to $2 ("span"), for the zone offsets.
 */
function startsSql(indexed: boolean): string {
  return (
    "SELECT 'live' AS kind, start_time AS s, NULL AS t FROM bookings UNION ALL " +
    `SELECT 'odd', start_time, NULL FROM (${oddHistoryRowsSql("start_time", indexed)}) ` +
    `UNION ALL SELECT 'span', ${pageStartEdgeSql("$1", "$2", "ASC")}, ` +
    pageStartEdgeSql("$1", "$2", "DESC")
  );
}

/**
 * The usage statement. It finds the rows with odd times itself (through the
 * partial index that holds them when `indexed`), and it reads the live
 * bookings the merge starts from, so that what it counts and what it leaves
 * to the page come from one snapshot. Rows in the range whose starts lie
 * outside the span the offsets cover ($6 to $7) are left to the page too.
 * $1 the starts the merge may find equal to an odd or live one, $2 range
 * start, $3 range end, $4 now, $5 the occupancy points.
 */
function usageSql(wholeHistory: boolean, covered: CoveredOffsets, indexed: boolean): string {
  const inRange = `${COUNTED_SQL} AND start_time >= $2 AND start_time <= $3`;
  return (
    `WITH RECURSIVE odd(rid) AS MATERIALIZED (${oddHistoryRowsSql("rowid", indexed)}), ` +
    `${SPECIAL_KEYS}, ` +
    (wholeHistory ? `d AS MATERIALIZED (${JUDGED_ROWS}), ` : `${JUDGED_IN_PERIOD}, `) +
    "j AS MATERIALIZED (SELECT rid FROM d UNION " +
    `SELECT rowid FROM booking_history WHERE ${COUNTED_SQL} AND start_time >= $2 AND start_time < $6 ` +
    `UNION SELECT rowid FROM booking_history WHERE ${COUNTED_SQL} AND start_time > $7 ` +
    "AND start_time <= $3), " +
    "c AS NOT MATERIALIZED (SELECT * FROM booking_history WHERE rowid NOT IN j), " +
    "r AS MATERIALIZED (SELECT start_time, end_time, price, food_orders, customer_name, " +
    `status FROM c WHERE ${inRange}), ` +
    `w AS MATERIALIZED (SELECT start_time, end_time FROM c WHERE ${COUNTED_SQL} ` +
    "AND end_time > json_extract($5, '$[0]') AND start_time <= json_extract($5, '$[#-1]')) " +
    "SELECT 'live' AS kind, ROW_NUMBER() OVER (ORDER BY rowid) AS a, NULL AS b, NULL AS n, " +
    `${SESSION_COLUMNS} FROM bookings ` +
    "UNION ALL SELECT 'row', ROW_NUMBER() OVER (ORDER BY archived_at DESC, rowid), " +
    "COALESCE(NULLIF(booking_id, ''), id, 'null'), rowid IN odd, " +
    `${SESSION_COLUMNS} FROM booking_history WHERE rowid IN j ` +
    `UNION ALL SELECT 'hour', ${localHourSql("start_time", covered.spans)}, price, COUNT(*), ` +
    "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL FROM r GROUP BY 2, 3 " +
    "UNION ALL SELECT 'food', food_orders, NULL, COUNT(*), NULL, NULL, NULL, NULL, NULL, " +
    "NULL, NULL, NULL, NULL FROM r GROUP BY food_orders " +
    "UNION ALL SELECT 'name', customer_name, NULL, NULL, NULL, NULL, NULL, NULL, NULL, " +
    "NULL, NULL, NULL, NULL FROM r GROUP BY customer_name " +
    `UNION ALL SELECT 'done', SUM(${millis("end_time")} - ${millis("start_time")}), NULL, ` +
    "COUNT(*), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL FROM r " +
    "WHERE status IN ('completed', 'expired') " +
    "UNION ALL SELECT 'now', category, NULL, COUNT(*), NULL, NULL, NULL, NULL, NULL, NULL, " +
    "NULL, NULL, NULL FROM c WHERE status IN ('running', 'paused') " +
    "AND start_time <= $4 AND end_time > $4 GROUP BY category " +
    "UNION ALL SELECT 'point', p.key, NULL, COUNT(w.start_time), NULL, NULL, NULL, NULL, " +
    "NULL, NULL, NULL, NULL, NULL FROM json_each($5) p " +
    "JOIN w ON w.start_time <= p.value AND w.end_time > p.value GROUP BY p.key"
  );
}

/** Adds the answer of the usage statement to `tally`. */
function tallyUsage(tally: UsageTally, rows: readonly SqlRow[]): AnalyticsUsage {
  const live: UsageSession[] = [];
  const judged: { order: number; session: UsageSession }[] = [];
  for (const row of rows) {
    const count = Number(row.n) || 0;
    switch (row.kind) {
      case "live":
        live.push(toSession(row, row.id));
        break;
      case "row":
        judged.push({ order: Number(row.a), session: toSession(row, row.b) });
        break;
      case "hour":
        tally.addHour(Number(row.a), row.b, count);
        break;
      case "food":
        tally.addFood(row.a, count);
        break;
      case "name":
        tally.addCustomer(textOrNull(row.a));
        break;
      case "done":
        if (count > 0) tally.addFinished(Number(row.a), count);
        break;
      case "now":
        tally.addCurrent(textOrNull(row.a), count);
        break;
      case "point":
        tally.addOccupancy(Number(row.a), count);
        break;
    }
  }
  judged.sort((x, y) => x.order - y.order);
  const sessions = [...live, ...judged.map((j) => j.session)];
  for (const entry of mergeUsageSessions(sessions)) tally.addSession(entry);
  return tally.result();
}

/** Readings of the usage statement before the row-by-row reading takes over. */
const USAGE_ATTEMPTS = 3;

async function desktopUsage(
  db: Connection,
  timeRange: string,
  capacities: UsageCapacity[],
  now: Date,
): Promise<AnalyticsUsage> {
  const span = new UsageTally(timeRange, capacities, now);
  const iso = (ms: number) => new Date(ms).toISOString();
  const rangeStart = iso(Math.max(span.spanStart, 0));
  const rangeEnd = iso(span.spanEnd);
  let indexed = true;
  let starts: SqlRow[];
  try {
    starts = await db.select(startsSql(true), [rangeStart, rangeEnd]);
  } catch {
    // A database whose partial index differs.
    indexed = false;
    starts = await db.select(startsSql(false), [rangeStart, rangeEnd]);
  }
  const poison = new Set<string>();
  let covered = offsetsCovering(null, null, span.spanStart);
  for (const row of starts) {
    if (row.kind === "span") {
      covered = offsetsCovering(row.s, row.t, span.spanStart);
      continue;
    }
    const start = mergeStart(textOrNull(row.s));
    if (start !== null) poison.add(start);
  }
  const query = usageSql(span.spanStart <= 0, covered, indexed);
  for (let attempt = 1; ; attempt += 1) {
    const rows = await db.select(query, [
      JSON.stringify([...poison]),
      rangeStart,
      rangeEnd,
      iso(now.getTime()),
      JSON.stringify(span.points.map(iso)),
      covered.from,
      covered.to,
    ]);
    // The statement left to SQL only the rows the merge cannot join to a
    // live booking or an odd row whose start was known beforehand. A
    // booking or odd row written since then may start where SQL counted:
    // read again, knowing its start.
    let missed = false;
    for (const row of rows) {
      if (row.kind !== "live" && !(row.kind === "row" && Number(row.n) === 1)) continue;
      const start = mergeStart(textOrNull(row.start_time));
      if (start !== null && !poison.has(start)) {
        poison.add(start);
        missed = true;
      }
    }
    if (!missed) return tallyUsage(new UsageTally(timeRange, capacities, now), rows);
    if (attempt === USAGE_ATTEMPTS) return usageFromEveryRow(db, timeRange, capacities, now);
  }
}

/**
 * The same figures from every row, merged and counted one by one here: the
 * browser stub's way (it groups nothing), and the yardstick of the grouped one.
 */
export async function usageFromEveryRow(
  db: Connection,
  timeRange: string,
  capacities: UsageCapacity[],
  now: Date,
): Promise<AnalyticsUsage> {
  const live = await db.select(`SELECT ${SESSION_COLUMNS} FROM bookings`);
  const columns = ["booking_id", ...SESSION_COLUMNS.split(", ")];
  const history = await selectHistoryRows({ columns, orderBy: "archived_at DESC" });
  return computeAnalyticsUsage(
    timeRange,
    capacities,
    [
      ...live.map((row) => toSession(row, row.id)),
      ...history.map((row) => toSession(row, row.booking_id)),
    ],
    now,
  );
}

export async function readCapacities(db: Connection): Promise<UsageCapacity[]> {
  const configs = await db.select("SELECT category, count FROM device_configs ORDER BY category");
  return configs.map((row) => ({ category: String(row.category), count: Number(row.count) || 0 }));
}

export async function getAnalyticsUsage(
  timeRange: string = "today",
  now: Date = new Date(),
): Promise<AnalyticsUsage> {
  const db = await getDatabase();
  const capacities = await readCapacities(db);
  return isDesktopShell()
    ? desktopUsage(db, timeRange, capacities, now)
    : usageFromEveryRow(db, timeRange, capacities, now);
}

export const analyticsStorage = { getAnalyticsUsage };
