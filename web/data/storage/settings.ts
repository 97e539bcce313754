// The two single-row settings tables: staff visibility and application
// settings. Each row is created by its first save.

import { getDatabase, type SqlRow, type SqlValue } from "../database";
import { generateId } from "../generateId";
import { mapAppSettingsRow, mapStaffVisibilitySettingsRow } from "../mappers";
import type { AppSettings, StaffVisibilitySettings } from "../records";

async function firstRow(table: string) {
  const db = await getDatabase();
  const rows = await db.select(`SELECT * FROM ${table} ORDER BY rowid LIMIT 1`);
  return rows[0];
}

/**
 * Updates the first row of a settings table, or inserts one, and returns the
 * record as written (absent fields take their defaults, so the result shows
 * what is now stored rather than what was stored before).
 */
async function saveSingleRow<T extends { id: string }>(
  table: "staff_visibility_settings" | "app_settings",
  columns: readonly (readonly [string, SqlValue])[],
  map: (row: SqlRow | undefined) => T | null,
): Promise<T> {
  const updatedAt = new Date().toISOString();
  const current = map(await firstRow(table));
  const db = await getDatabase();
  const values = [...columns.map(([, value]) => value), updatedAt];
  const names = [...columns.map(([column]) => column), "updated_at"];
  const id = current?.id ?? generateId();
  if (current) {
    const set = names.map((name, index) => `${name} = $${index + 1}`).join(", ");
    await db.execute(`UPDATE ${table} SET ${set} WHERE id = $${names.length + 1}`, [...values, id]);
  } else {
    const marks = names.map((_, index) => `$${index + 2}`).join(", ");
    await db.execute(`INSERT INTO ${table} (id, ${names.join(", ")}) VALUES ($1, ${marks})`, [
      id,
      ...values,
    ]);
  }
  const written: SqlRow = { id };
  names.forEach((name, index) => (written[name] = values[index]));
  return map(written)!;
}

const json = (value: unknown) => JSON.stringify(value ?? {});

export async function getStaffVisibilitySettings(): Promise<StaffVisibilitySettings | null> {
  return mapStaffVisibilitySettingsRow(await firstRow("staff_visibility_settings"));
}

export function updateStaffVisibilitySettings(settings: {
  pages?: Record<string, unknown> | null;
  dashboard?: Record<string, unknown> | null;
}): Promise<StaffVisibilitySettings> {
  return saveSingleRow(
    "staff_visibility_settings",
    [
      ["pages", json(settings.pages)],
      ["dashboard", json(settings.dashboard)],
    ],
    mapStaffVisibilitySettingsRow,
  );
}

export async function getAppSettings(): Promise<AppSettings | null> {
  return mapAppSettingsRow(await firstRow("app_settings"));
}

export function updateAppSettings(settings: {
  theme?: string | null;
  language?: string | null;
  notifications?: Record<string, unknown> | null;
}): Promise<AppSettings> {
  return saveSingleRow(
    "app_settings",
    [
      ["theme", settings.theme || "system"],
      ["language", settings.language || "en"],
      ["notifications", json(settings.notifications)],
    ],
    mapAppSettingsRow,
  );
}

export const settingsStorage = {
  getStaffVisibilitySettings,
  updateStaffVisibilitySettings,
  getAppSettings,
  updateAppSettings,
};
