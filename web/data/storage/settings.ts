// The two single-row settings tables: staff visibility and application
// settings. Each row is created by its first save.

import { getDatabase, type SqlValue } from "../database";
import { generateId } from "../generateId";
import { mapAppSettingsRow, mapStaffVisibilitySettingsRow } from "../mappers";
import type { AppSettings, StaffVisibilitySettings } from "../records";

async function firstRow(table: string) {
  const db = await getDatabase();
  const rows = await db.select(`SELECT * FROM ${table} ORDER BY rowid LIMIT 1`);
  return rows[0];
}

/** Updates the first row of a settings table, or inserts one; returns the saved record. */
async function saveSingleRow<T extends { id: string; updatedAt: string | null }>(
  table: "staff_visibility_settings" | "app_settings",
  columns: readonly (readonly [string, SqlValue])[],
  given: Partial<T>,
  map: (row: Record<string, unknown>) => T | null,
): Promise<T> {
  const updatedAt = new Date().toISOString();
  const current = map((await firstRow(table)) ?? (null as never));
  const db = await getDatabase();
  const values = [...columns.map(([, value]) => value), updatedAt];
  const names = [...columns.map(([column]) => column), "updated_at"];
  if (current) {
    const set = names.map((name, index) => `${name} = $${index + 1}`).join(", ");
    await db.execute(`UPDATE ${table} SET ${set} WHERE id = $${names.length + 1}`, [
      ...values,
      current.id,
    ]);
    return { ...current, ...given, updatedAt };
  }
  const id = generateId();
  const marks = names.map((_, index) => `$${index + 2}`).join(", ");
  await db.execute(`INSERT INTO ${table} (id, ${names.join(", ")}) VALUES ($1, ${marks})`, [
    id,
    ...values,
  ]);
  return { id, ...given, updatedAt } as T;
}

const json = (value: unknown) => JSON.stringify(value ?? {});

export async function getStaffVisibilitySettings(): Promise<StaffVisibilitySettings | null> {
  return mapStaffVisibilitySettingsRow(await firstRow("staff_visibility_settings"));
}

export function updateStaffVisibilitySettings(settings: {
  pages?: Record<string, unknown> | null;
  dashboard?: Record<string, unknown> | null;
}): Promise<StaffVisibilitySettings> {
  return saveSingleRow<StaffVisibilitySettings>(
    "staff_visibility_settings",
    [
      ["pages", json(settings.pages)],
      ["dashboard", json(settings.dashboard)],
    ],
    { pages: settings.pages, dashboard: settings.dashboard },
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
  return saveSingleRow<AppSettings>(
    "app_settings",
    [
      ["theme", settings.theme || "system"],
      ["language", settings.language || "en"],
      ["notifications", json(settings.notifications)],
    ],
    {
      theme: settings.theme,
      language: settings.language,
      notifications: settings.notifications,
    } as Partial<AppSettings>,
    mapAppSettingsRow,
  );
}

export const settingsStorage = {
  getStaffVisibilitySettings,
  updateStaffVisibilitySettings,
  getAppSettings,
  updateAppSettings,
};
