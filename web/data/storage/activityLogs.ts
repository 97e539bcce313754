// The activity log. An entry identical to one written less than 5 seconds
// earlier (same user, action, details, entity type and entity id) is merged
// into it instead of written again. Entries are written one after another,
// so two identical ones arriving together (two requests of one save, say)
// are merged too: every path that logs gets the same rule.

import { getDatabase } from "../database";
import { generateId } from "../generateId";
import { mapActivityLogRow } from "../mappers/people";
import type { ActivityAction, ActivityEntityType, ActivityLog, UserRole } from "../records";
import { buildInsert } from "../statements";

export const ACTIVITY_MERGE_WINDOW_MS = 5000;
const ACTIVITY_LOG_LIMIT = 1000;

export interface NewActivityLog {
  userId: string;
  username: string;
  userRole: UserRole;
  action: ActivityAction;
  entityType?: ActivityEntityType | string | null;
  entityId?: string | null;
  details?: string | null;
}

export type WrittenActivityLog = Omit<ActivityLog, "createdAt" | "entityType"> & {
  entityType: string | null;
  createdAt: string;
};

function orNull(value: string | null | undefined): string | null {
  return value === undefined || value === null || value === "" ? null : value;
}

async function getActivityLogs(): Promise<ActivityLog[]> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM activity_logs ORDER BY created_at DESC LIMIT $1", [
    ACTIVITY_LOG_LIMIT,
  ]);
  return rows.map((row) => mapActivityLogRow(row) as ActivityLog);
}

// The look for an identical entry and the insert of each write run before
// the next write's look begins.
let writeQueue: Promise<unknown> = Promise.resolve();

function createActivityLog(entry: NewActivityLog): Promise<ActivityLog | WrittenActivityLog> {
  const write = writeQueue.then(
    () => writeActivityLog(entry),
    () => writeActivityLog(entry),
  );
  writeQueue = write.catch(() => undefined);
  return write;
}

async function writeActivityLog(entry: NewActivityLog): Promise<ActivityLog | WrittenActivityLog> {
  const db = await getDatabase();
  const details = orNull(entry.details);
  const entityType = orNull(entry.entityType);
  const entityId = orNull(entry.entityId);

  // The database's equality: an entry without details never matches one.
  const recent = await db.select(
    "SELECT * FROM activity_logs WHERE user_id = $1 AND action = $2 AND details = $3 " +
      "ORDER BY created_at DESC LIMIT 20",
    [entry.userId, entry.action, details],
  );
  const now = Date.now();
  for (const row of recent) {
    const log = mapActivityLogRow(row) as ActivityLog;
    if (
      orNull(log.entityType) === entityType &&
      orNull(log.entityId) === entityId &&
      Math.abs(now - log.createdAt.getTime()) < ACTIVITY_MERGE_WINDOW_MS
    ) {
      return log;
    }
  }

  const record: WrittenActivityLog = {
    id: generateId(),
    userId: entry.userId,
    username: entry.username,
    userRole: entry.userRole,
    action: entry.action,
    entityType,
    entityId,
    details,
    createdAt: new Date(now).toISOString(),
  };
  const insert = buildInsert("activity_logs", [
    ["id", record.id],
    ["user_id", record.userId],
    ["username", record.username],
    ["user_role", record.userRole],
    ["action", record.action],
    ["entity_type", record.entityType],
    ["entity_id", record.entityId],
    ["details", record.details],
    ["created_at", record.createdAt],
  ]);
  await db.execute(insert.sql, insert.values);
  return record;
}

export const activityLogStorage = {
  getActivityLogs,
  createActivityLog,
};
