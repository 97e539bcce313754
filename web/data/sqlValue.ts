// Encoding of page values into what the SQL bridge binds. The bridge would
// bind true as the text "true" and a Date as a quoted JSON string, so every
// value goes through here: flags as 0/1, times as ISO-8601 UTC text, lists
// and objects as JSON text.

import type { SqlValue } from "./sqlTypes";

export function toSqlValue(value: unknown): SqlValue {
  if (value === null || value === undefined) return null;
  if (typeof value === "string") return value;
  if (typeof value === "number") return Number.isFinite(value) ? value : null;
  if (typeof value === "boolean") return value ? 1 : 0;
  if (typeof value === "bigint") return Number(value);
  if (value instanceof Date) return toIsoText(value);
  return JSON.stringify(value);
}

/** A flag column: 1 for true or 1, 0 otherwise; null stays null. */
export function toSqlFlag(value: unknown): SqlValue {
  if (value === null || value === undefined) return null;
  return value === true || value === 1 || value === "1" ? 1 : 0;
}

/** A JSON column: the encoder's text; null stays NULL. */
export function toSqlJson(value: unknown): SqlValue {
  if (value === null || value === undefined) return null;
  return JSON.stringify(value);
}

/** A JSON column that also takes already-encoded text as it stands. */
export function toSqlJsonText(value: unknown): SqlValue {
  if (typeof value === "string") return value;
  return toSqlJson(value);
}

/** A time column: ISO-8601 UTC text. Text is kept as given; a number is epoch milliseconds. */
export function toSqlTime(value: unknown): SqlValue {
  if (value === null || value === undefined) return null;
  if (value instanceof Date) return toIsoText(value);
  if (typeof value === "number") return toIsoText(new Date(value));
  return toSqlValue(value);
}

function toIsoText(date: Date): string {
  if (Number.isNaN(date.getTime())) throw new Error("Cannot store an invalid date.");
  return date.toISOString();
}
