// Per-seat maintenance records (table device_maintenance), one row per
// category and seat name.

import { getDatabase } from "../database";
import { generateId } from "../generateId";
import { mapDeviceMaintenanceRow } from "../mappers";
import type { DeviceMaintenance, MaintenanceStatus } from "../records";
import { toSqlTime, toSqlValue } from "../sqlValue";

export interface MaintenanceInput {
  category: string;
  seatName: string;
  lastMaintenanceDate?: string | Date | null;
  totalUsageHours?: number | null;
  totalSessions?: number | null;
  issuesReported?: number | null;
  maintenanceNotes?: string | null;
  status?: MaintenanceStatus | string | null;
}

/** What an upsert hands back: the record with the given fields laid over it, times as ISO text. */
export type UpsertedMaintenance = MaintenanceInput & {
  id: string;
  createdAt?: Date | string;
  updatedAt: string;
};

export interface DeviceIssueReport {
  success: true;
  category: string;
  seatName: string;
  issueType: string;
  aiSuggestion: string;
}

export const MAINTENANCE_NOT_FOUND_MESSAGE = "Maintenance record not found.";

const ISSUE_SUGGESTIONS: Record<string, string> = {
  repair: "Repair issue logged. Consider scheduling a technician visit soon.",
  glitch: "Glitch reported. Try restarting the device. If issue persists, schedule maintenance.",
};
const GENERIC_SUGGESTION = "Issue has been recorded. The device will be flagged for attention.";

export async function getAllDeviceMaintenance(): Promise<DeviceMaintenance[]> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM device_maintenance ORDER BY category, seat_name");
  return rows.map((row) => mapDeviceMaintenanceRow(row)!);
}

export async function getDeviceMaintenanceById(id: string): Promise<DeviceMaintenance | null> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM device_maintenance WHERE id = $1", [id]);
  return mapDeviceMaintenanceRow(rows[0]);
}

export async function getDeviceMaintenanceBySeat(
  category: string,
  seatName: string,
): Promise<DeviceMaintenance | null> {
  const db = await getDatabase();
  const rows = await db.select(
    "SELECT * FROM device_maintenance WHERE category = $1 AND seat_name = $2",
    [category, seatName],
  );
  return mapDeviceMaintenanceRow(rows[0]);
}

/**
 * Writes a seat's whole record: absent fields take their defaults (no
 * service date, zero usage and issues, no notes, "healthy"). Returns the
 * record as written.
 */
export async function upsertDeviceMaintenance(
  input: MaintenanceInput,
): Promise<UpsertedMaintenance> {
  const existing = await getDeviceMaintenanceBySeat(input.category, input.seatName);
  const now = new Date().toISOString();
  const written = {
    category: input.category,
    seatName: input.seatName,
    lastMaintenanceDate: toSqlTime(input.lastMaintenanceDate) as string | null,
    totalUsageHours: input.totalUsageHours ?? 0,
    totalSessions: input.totalSessions ?? 0,
    issuesReported: input.issuesReported ?? 0,
    maintenanceNotes: input.maintenanceNotes ?? null,
    status: input.status ?? "healthy",
  };
  const values = [
    written.lastMaintenanceDate,
    toSqlValue(written.totalUsageHours),
    toSqlValue(written.totalSessions),
    toSqlValue(written.issuesReported),
    toSqlValue(written.maintenanceNotes),
    toSqlValue(written.status),
    now,
  ];
  const db = await getDatabase();
  if (existing) {
    await db.execute(
      "UPDATE device_maintenance SET last_maintenance_date = $1, total_usage_hours = $2, " +
        "total_sessions = $3, issues_reported = $4, maintenance_notes = $5, status = $6, " +
        "updated_at = $7 WHERE id = $8",
      [...values, existing.id],
    );
    return { id: existing.id, ...written, createdAt: existing.createdAt, updatedAt: now };
  }
  const id = generateId();
  await db.execute(
    "INSERT INTO device_maintenance (id, category, seat_name, last_maintenance_date, " +
      "total_usage_hours, total_sessions, issues_reported, maintenance_notes, status, " +
      "created_at, updated_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)",
    [id, input.category, input.seatName, ...values.slice(0, 6), now, now],
  );
  return { id, ...written, createdAt: now, updatedAt: now };
}

/** Marks the record serviced now and healthy. */
export async function recordMaintenanceCompleted(
  id: string,
  notes?: string | null,
): Promise<DeviceMaintenance> {
  const now = new Date().toISOString();
  const db = await getDatabase();
  await db.execute(
    "UPDATE device_maintenance SET last_maintenance_date = $1, status = $2, " +
      "maintenance_notes = $3, updated_at = $4 WHERE id = $5",
    [now, "healthy", notes ?? null, now, id],
  );
  const record = await getDeviceMaintenanceById(id);
  if (!record) throw new Error(MAINTENANCE_NOT_FOUND_MESSAGE);
  return record;
}

/** Sets a seat's status; marking it healthy records the service time but keeps its issue count. */
export async function updateDeviceMaintenanceStatus(
  category: string,
  seatName: string,
  status: MaintenanceStatus | string,
  notes?: string | null,
): Promise<UpsertedMaintenance> {
  const record = await getDeviceMaintenanceBySeat(category, seatName);
  return upsertDeviceMaintenance({
    ...(record ?? {}),
    category,
    seatName,
    status,
    maintenanceNotes: notes || record?.maintenanceNotes || null,
    lastMaintenanceDate:
      status === "healthy" ? new Date().toISOString() : (record?.lastMaintenanceDate ?? null),
    totalUsageHours: record?.totalUsageHours ?? 0,
    totalSessions: record?.totalSessions ?? 0,
    issuesReported: record?.issuesReported ?? 0,
  });
}

const ENSURE_TABLE_SQL =
  "CREATE TABLE IF NOT EXISTS device_maintenance (" +
  "id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))), category TEXT NOT NULL, " +
  "seat_name TEXT NOT NULL, last_maintenance_date TEXT, total_usage_hours REAL NOT NULL DEFAULT 0, " +
  "total_sessions INTEGER NOT NULL DEFAULT 0, issues_reported INTEGER NOT NULL DEFAULT 0, " +
  "maintenance_notes TEXT, status TEXT NOT NULL DEFAULT 'healthy', " +
  "updated_at TEXT DEFAULT (datetime('now')))";

/** Flags a seat after a repair or glitch report and suggests what to do next. */
export async function reportDeviceIssue(
  category: string,
  seatName: string,
  issueType: string,
): Promise<DeviceIssueReport> {
  const db = await getDatabase();
  try {
    await db.execute(ENSURE_TABLE_SQL);
  } catch {
    // The schema always has the table; this only guards very old files.
  }
  const status: MaintenanceStatus = issueType === "repair" ? "needs_repair" : "has_glitch";
  const now = new Date().toISOString();
  const existing = await getDeviceMaintenanceBySeat(category, seatName);
  if (existing) {
    await db.execute(
      "UPDATE device_maintenance SET issues_reported = issues_reported + 1, status = $1, " +
        "updated_at = $2 WHERE id = $3",
      [status, now, existing.id],
    );
  } else {
    await db.execute(
      "INSERT INTO device_maintenance (id, category, seat_name, status, issues_reported, " +
        "created_at, updated_at) VALUES ($1, $2, $3, $4, $5, $6, $7)",
      [generateId(), category, seatName, status, 1, now, now],
    );
  }
  return {
    success: true,
    category,
    seatName,
    issueType,
    aiSuggestion: ISSUE_SUGGESTIONS[issueType] ?? GENERIC_SUGGESTION,
  };
}

export const maintenanceStorage = {
  getAllDeviceMaintenance,
  getDeviceMaintenanceById,
  getDeviceMaintenanceBySeat,
  upsertDeviceMaintenance,
  recordMaintenanceCompleted,
  updateDeviceMaintenanceStatus,
  reportDeviceIssue,
};
