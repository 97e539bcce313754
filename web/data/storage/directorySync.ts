// Settings of the directory-listing push: the single row "default" of
// directory_sync_settings.

import { getDatabase, type SqlValue } from "../database";
import { DIRECTORY_SYNC_FIELDS } from "../fieldColumns";
import { mapDirectorySyncSettingsRow } from "../mappers";
import type { DirectorySyncSettings } from "../records";
import { toSqlFlag, toSqlValue } from "../sqlValue";

export async function getDirectorySyncSettings(): Promise<DirectorySyncSettings> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM directory_sync_settings WHERE id = $1", ["default"]);
  return mapDirectorySyncSettingsRow(rows[0]);
}

/**
 * Writes the known fields of the patch; other keys are ignored, because the
 * listing push hands over whole status objects. The row is created when
 * missing. `updated_at` is set only when something was written.
 */
export async function updateDirectorySyncSettings(
  patch: Partial<DirectorySyncSettings> & Record<string, unknown>,
): Promise<DirectorySyncSettings> {
  const assignments: string[] = [];
  const values: SqlValue[] = [];
  for (const [field, spec] of Object.entries(DIRECTORY_SYNC_FIELDS)) {
    if (!Object.hasOwn(patch, field) || patch[field] === undefined) continue;
    const value = patch[field];
    values.push(
      field === "enabled" ? (value === true || toSqlFlag(value) === 1 ? 1 : 0) : toSqlValue(value),
    );
    assignments.push(`${spec.column} = $${values.length}`);
  }
  const db = await getDatabase();
  await db.execute("INSERT OR IGNORE INTO directory_sync_settings (id, enabled) VALUES ($1, $2)", [
    "default",
    0,
  ]);
  if (assignments.length > 0) {
    values.push(new Date().toISOString());
    assignments.push(`updated_at = $${values.length}`);
    values.push("default");
    await db.execute(
      `UPDATE directory_sync_settings SET ${assignments.join(", ")} WHERE id = $${values.length}`,
      values,
    );
  }
  return getDirectorySyncSettings();
}

export const directorySyncStorage = { getDirectorySyncSettings, updateDirectorySyncSettings };
