// Visitor traffic counted in the desktop database: SQL counts the sessions
// that ran by the local hour of their start, and lists apart the starts
// that only the page can read (odd or missing times), which the page then
// reads as the row-by-row reading does.

import { getDatabase } from "../database";
import { isDesktopShell } from "../desktopShell";
import { toDateOrNow } from "../mappers/decode";
import { localHourSql } from "./localHourSql";
import { localOffsetsBetween } from "./localOffsets";
import { selectOddHistoryTimes } from "./oddHistoryTimes";
import { RAN_STATUSES } from "./predictionsTraffic";

export interface TrafficHours {
  /** Sessions that ran, by local start hour 0 to 23. */
  counts: number[];
  /** All sessions that ran. */
  sessions: number;
}

const RAN_SQL = `status IN (${RAN_STATUSES.map((status) => `'${status}'`).join(", ")})`;

/** The traffic counts, or null outside the desktop database. */
export async function trafficHoursInSql(): Promise<TrafficHours | null> {
  if (!isDesktopShell()) return null;
  const db = await getDatabase();
  const odd = JSON.stringify((await selectOddHistoryTimes(db)).map((row) => row.rid));
  // The span of the starts SQL reads, walked from either end of the start
  // index past the odd rows: the zone offsets must cover every one of them.
  const bounds = await db.select(
    "SELECT (SELECT start_time FROM booking_history WHERE start_time >= '1970' " +
      "AND rowid NOT IN (SELECT value FROM json_each($1)) ORDER BY start_time LIMIT 1) AS first, " +
      "(SELECT start_time FROM booking_history WHERE start_time >= '1970' " +
      "AND rowid NOT IN (SELECT value FROM json_each($1)) ORDER BY start_time DESC LIMIT 1) AS last",
    [odd],
  );
  const first = Date.parse(String(bounds[0]?.first ?? ""));
  const last = Date.parse(String(bounds[0]?.last ?? ""));
  const spans = localOffsetsBetween(
    Number.isFinite(first) ? first : 0,
    Number.isFinite(last) ? last : 0,
  );
  const rows = await db.select(
    `SELECT 'hour' AS kind, ${localHourSql("start_time", spans)} AS a, COUNT(*) AS n ` +
      `FROM booking_history WHERE ${RAN_SQL} AND rowid NOT IN (SELECT value FROM json_each($1)) ` +
      "GROUP BY 2 UNION ALL SELECT 'odd', start_time, COUNT(*) FROM booking_history " +
      `WHERE ${RAN_SQL} AND rowid IN (SELECT value FROM json_each($1)) GROUP BY start_time`,
    [odd],
  );
  const counts = new Array<number>(24).fill(0);
  let sessions = 0;
  for (const row of rows) {
    const n = Number(row.n);
    const hour = row.kind === "hour" ? Number(row.a) : toDateOrNow(row.a).getHours();
    counts[hour]! += n;
    sessions += n;
  }
  return { counts, sessions };
}
