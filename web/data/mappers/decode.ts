// Decoding rules shared by the row mappers. Rows come from the SQL bridge
// with each value in its stored kind (text, integer, real, null).

import type { SqlRow } from "../database";
import { safeJsonParse } from "../safeJsonParse";

const ENGINE_DATE_TIME = /^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}(\.\d+)?$/;

function parseDate(value: unknown): Date | null {
  if (value instanceof Date) return Number.isNaN(value.getTime()) ? null : value;
  if (typeof value !== "string") return null;
  const text = value.trim();
  if (text === "") return null;
  // The engine's own default form (datetime('now')) is UTC without a zone.
  const iso = ENGINE_DATE_TIME.test(text) ? `${text.replace(" ", "T")}Z` : text;
  const parsed = new Date(iso);
  return Number.isNaN(parsed.getTime()) ? null : parsed;
}

/** Missing, empty or unreadable time text becomes the current time. */
export function toDateOrNow(value: unknown): Date {
  return parseDate(value) ?? new Date();
}

/** Missing, empty or unreadable time text becomes null. */
export function toDateOrNull(value: unknown): Date | null {
  return parseDate(value);
}

/** A text column as text (numbers in their decimal form); missing: "". */
export function text(row: SqlRow, column: string): string {
  return textOrNull(row, column) ?? "";
}

/** A text column as text, or null when SQL NULL or missing. */
export function textOrNull(row: SqlRow, column: string): string | null {
  const value = row[column];
  if (typeof value === "string") return value;
  if (typeof value === "number" || typeof value === "bigint") return String(value);
  return null;
}

/** An integer or real column as a number, or null when not a number. */
export function numberOrNull(row: SqlRow, column: string): number | null {
  const value = row[column];
  if (typeof value === "number") return value;
  if (typeof value === "string" && value.trim() !== "") {
    const parsed = Number(value);
    return Number.isFinite(parsed) ? parsed : null;
  }
  return null;
}

/** An integer or real column as a number; `fallback` when not a number. */
export function numberOr(row: SqlRow, column: string, fallback: number): number {
  return numberOrNull(row, column) ?? fallback;
}

/** A JSON list column: a list, null for the stored JSON null, else the fallback. */
export function jsonList<T>(row: SqlRow, column: string, fallback: T[] = []): T[] | null {
  const value = safeJsonParse<unknown>(row[column], fallback);
  if (value === null) return null;
  return Array.isArray(value) ? (value as T[]) : fallback;
}

/** A JSON object column: an object, null for the stored JSON null, else the fallback. */
export function jsonObject<T extends object>(row: SqlRow, column: string, fallback: T): T | null {
  const value = safeJsonParse<unknown>(row[column], fallback);
  if (value === null) return null;
  return typeof value === "object" && !Array.isArray(value) ? (value as T) : fallback;
}

/** A JSON column with no fallback (unreadable text reads as null). */
export function jsonValue<T>(row: SqlRow, column: string): T | null {
  return safeJsonParse<T | null>(row[column], null);
}

export function isRow(row: unknown): row is SqlRow {
  return typeof row === "object" && row !== null;
}
