import type { SqlRow } from "../database";
import type { AppSettings, DirectorySyncSettings, StaffVisibilitySettings } from "../records";
import { isRow, jsonObject, numberOrNull, text, textOrNull } from "./decode";

export function mapStaffVisibilitySettingsRow(
  row: SqlRow | null | undefined,
): StaffVisibilitySettings | null {
  if (!isRow(row)) return null;
  return {
    id: text(row, "id"),
    pages: jsonObject<Record<string, unknown>>(row, "pages", {}),
    dashboard: jsonObject<Record<string, unknown>>(row, "dashboard", {}),
    updatedAt: textOrNull(row, "updated_at"),
  };
}

export function mapAppSettingsRow(row: SqlRow | null | undefined): AppSettings | null {
  if (!isRow(row)) return null;
  return {
    id: text(row, "id"),
    theme: textOrNull(row, "theme") ?? "system",
    language: textOrNull(row, "language") ?? "en",
    notifications: jsonObject<Record<string, unknown>>(row, "notifications", {}),
    updatedAt: textOrNull(row, "updated_at"),
  };
}

/** A missing row reads as the disabled default, not as nothing. */
export function mapDirectorySyncSettingsRow(row: SqlRow | null | undefined): DirectorySyncSettings {
  const source: SqlRow = isRow(row) ? row : {};
  return {
    enabled: numberOrNull(source, "enabled") === 1,
    serverUrl: text(source, "server_url"),
    apiKey: text(source, "api_key"),
    cafeSlug: text(source, "cafe_slug"),
    lastSuccessAt: textOrNull(source, "last_success_at"),
    lastAttemptAt: textOrNull(source, "last_attempt_at"),
    lastError: textOrNull(source, "last_error"),
  };
}
