// Visitor traffic counted in the desktop database: SQL counts the sessions
// that ran by the local hour of their start, and lists apart the starts
// that only the page can read (odd or missing times), which the page then
// reads as the row-by-row reading does. The counting statement finds those
// rows itself and reports the span of the starts it read by hour, so a row
// archived while the counts are read is never misread by SQL: when a start
// lies outside the span the zone offsets were worked out for, the counts
// are read again with offsets over the new span.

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

const RAN_SQL = `status IN (${RAN_STATUSES.map((status) => `'${status}'`).join(", ")})`;

/** The earliest and latest start in the page's form, over every such start. */
const FIRST_START = pageStartEdgeSql("'1970'", "'9999-12-31T23:59:59.999Z'", "ASC");
const LAST_START = pageStartEdgeSql("'1970'", "'9999-12-31T23:59:59.999Z'", "DESC");

/**
 * The counts by hour ("hour") of the rows SQL reads, by start text ("odd")
 * of the rows with times outside the page's form (through the partial index
 * that holds them when `indexed`), and the span of the starts SQL read
 * ("span": a the earliest, n the latest).
 */
function countsSql(spans: CoveredOffsets["spans"], indexed: boolean): string {
  return (
    `WITH odd(rid) AS MATERIALIZED (${oddHistoryRowsSql("rowid", indexed)}) ` +
    `SELECT 'hour' AS kind, ${localHourSql("start_time", spans)} AS a, COUNT(*) AS n ` +
    `FROM booking_history WHERE ${RAN_SQL} AND rowid NOT IN odd GROUP BY 2 ` +
    "UNION ALL SELECT 'odd', start_time, COUNT(*) FROM booking_history " +
    `WHERE ${RAN_SQL} AND rowid IN odd GROUP BY start_time ` +
    `UNION ALL SELECT 'span', ${FIRST_START}, ${LAST_START}`
  );
}

async function selectCounts(db: Connection, covered: CoveredOffsets): Promise<SqlRow[]> {
  try {
    return await db.select(countsSql(covered.spans, true));
  } catch {
    // A database whose partial index differs.
    return db.select(countsSql(covered.spans, false));
  }
}

/** Readings of the counts before the row-by-row reading takes over. */
const COUNT_ATTEMPTS = 3;

/**
 * The traffic counts, or null where only the row-by-row reading can tell
 * them: outside the desktop database, or while rows keep being written
 * outside the span each reading worked its offsets out for.
 */
export async function trafficHoursInSql(): Promise<TrafficHours | null> {
  if (!isDesktopShell()) return null;
  const db = await getDatabase();
  const [bounds] = await db.select(`SELECT ${FIRST_START} AS first, ${LAST_START} AS last`);
  let covered = offsetsCovering(bounds?.first, bounds?.last, 0);
  for (let attempt = 1; attempt <= COUNT_ATTEMPTS; attempt += 1) {
    const rows = await selectCounts(db, covered);
    const counts = new Array<number>(24).fill(0);
    let sessions = 0;
    let span: SqlRow | null = null;
    for (const row of rows) {
      if (row.kind === "span") {
        span = row;
        continue;
      }
      const n = Number(row.n);
      const hour = row.kind === "hour" ? Number(row.a) : toDateOrNow(row.a).getHours();
      counts[hour]! += n;
      sessions += n;
    }
    // Page-form texts order as the moments they name.
    const first = typeof span?.a === "string" ? span.a : null;
    const last = typeof span?.n === "string" ? span.n : null;
    if ((first === null || first >= covered.from) && (last === null || last <= covered.to)) {
      return { counts, sessions };
    }
    covered = offsetsCovering(first, last, 0);
  }
  return null;
}
