// Visitor traffic counted in the desktop database: SQL counts the sessions
// that ran by the local hour of their start, and lists apart the starts
// that only the page can read (odd or missing times, and starts outside the
// span the zone offsets were worked out for), which the page then reads as
// the row-by-row reading does. One statement decides which rows are which,
// so a row archived while the counts are read is never misread by SQL.

import { getDatabase, type Connection, type SqlRow } from "../database";
import { isDesktopShell } from "../desktopShell";
import { toDateOrNow } from "../mappers/decode";
import {
  localHourSql,
  offsetsCovering,
  pageStartEdgeSql,
  type CoveredOffsets,
} from "./localHourSql";
import { oddHistoryRowsSql } from "./oddHistoryTimes";
import { RAN_STATUSES } from "./predictionsTraffic";

export interface TrafficHours {
  /** Sessions that ran, by local start hour 0 to 23. */
  counts: number[];
  /** All sessions that ran. */
  sessions: number;
}

/** Above every start in the page's form. */
const LATEST = "'9999-12-31T23:59:59.999Z'";

const RAN_SQL = `status IN (${RAN_STATUSES.map((status) => `'${status}'`).join(", ")})`;

/**
 * The counts by hour ("hour") of the rows SQL reads, and by start text
 * ("odd") of the rest: rows with times outside the page's form (through the
 * partial index that holds them when `indexed`) and starts outside the
 * span of `covered` ($1 to $2). The unary plus keeps the span test off the
 * start index: the hours pass reads the whole table anyway.
 */
function countsSql(covered: CoveredOffsets, indexed: boolean): string {
  return (
    `WITH odd(rid) AS MATERIALIZED (${oddHistoryRowsSql("rowid", indexed)}) ` +
    `SELECT 'hour' AS kind, ${localHourSql("start_time", covered.spans)} AS a, COUNT(*) AS n ` +
    `FROM booking_history WHERE ${RAN_SQL} AND +start_time >= $1 AND +start_time <= $2 ` +
    "AND rowid NOT IN odd GROUP BY 2 " +
    "UNION ALL SELECT 'odd', start_time, COUNT(*) FROM booking_history " +
    `WHERE ${RAN_SQL} AND rowid IN (SELECT rid FROM odd UNION ` +
    "SELECT rowid FROM booking_history WHERE start_time < $1 UNION " +
    "SELECT rowid FROM booking_history WHERE start_time > $2) GROUP BY start_time"
  );
}

async function selectCounts(db: Connection, covered: CoveredOffsets): Promise<SqlRow[]> {
  const values = [covered.from, covered.to];
  try {
    return await db.select(countsSql(covered, true), values);
  } catch {
    // A database whose partial index differs.
    return db.select(countsSql(covered, false), values);
  }
}

/** The traffic counts, or null outside the desktop database. */
export async function trafficHoursInSql(): Promise<TrafficHours | null> {
  if (!isDesktopShell()) return null;
  const db = await getDatabase();
  // The span of the starts SQL may read, for the zone offsets.
  const bounds = await db.select(
    `SELECT ${pageStartEdgeSql("'1970'", LATEST, "ASC")} AS first, ` +
      `${pageStartEdgeSql("'1970'", LATEST, "DESC")} AS last`,
  );
  const covered = offsetsCovering(bounds[0]?.first, bounds[0]?.last, 0);
  const counts = new Array<number>(24).fill(0);
  let sessions = 0;
  for (const row of await selectCounts(db, covered)) {
    const n = Number(row.n);
    const hour = row.kind === "hour" ? Number(row.a) : toDateOrNow(row.a).getHours();
    counts[hour]! += n;
    sessions += n;
  }
  return { counts, sessions };
}
