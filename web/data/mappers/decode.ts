// Decoding rules shared by the row mappers. Rows come from the SQL bridge
// with each value in its stored kind (text, integer, real, null). The
// functions ending in "Of" take the value itself, for mappers that read a
// row as a list of values in a known column order; the others take a row
// object and a column name.

import type { SqlRow } from "../database";
import { safeJsonParse } from "../safeJsonParse";

const ENGINE_DATE_TIME = /^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}(\.\d+)?$/;

const DIGIT_0 = 48;

/** The two-digit number at text[at], or -1 when either is not a digit. */
function twoDigits(text: string, at: number): number {
  const high = text.charCodeAt(at) - DIGIT_0;
  const low = text.charCodeAt(at + 1) - DIGIT_0;
  return high >= 0 && high <= 9 && low >= 0 && low <= 9 ? high * 10 + low : -1;
}

function daysInMonth(year: number, month: number): number {
  if (month !== 2) return month === 4 || month === 6 || month === 9 || month === 11 ? 30 : 31;
  return year % 4 === 0 && (year % 100 !== 0 || year % 400 === 0) ? 29 : 28;
}

/**
 * The time every time the page writes has, "YYYY-MM-DDTHH:MM:SS.sssZ" with
 * an existing date, read without the engine's general date parser (a year of
 * history holds some 80,000 of them). NaN for any other text, which then
 * goes to the general parser, so the result is always what it would give.
 */
function fastIsoUtc(text: string): number {
  if (
    text.length !== 24 ||
    text.charCodeAt(4) !== 45 || // -
    text.charCodeAt(7) !== 45 ||
    text.charCodeAt(10) !== 84 || // T
    text.charCodeAt(13) !== 58 || // :
    text.charCodeAt(16) !== 58 ||
    text.charCodeAt(19) !== 46 || // .
    text.charCodeAt(23) !== 90 // Z
  ) {
    return Number.NaN;
  }
  const century = twoDigits(text, 0);
  const yearInCentury = twoDigits(text, 2);
  const month = twoDigits(text, 5);
  const day = twoDigits(text, 8);
  const hour = twoDigits(text, 11);
  const minute = twoDigits(text, 14);
  const second = twoDigits(text, 17);
  const msHigh = twoDigits(text, 20);
  const msLow = text.charCodeAt(22) - DIGIT_0;
  // Years before 1000 stay with the general parser (Date.UTC reads 0-99 as 19xx).
  if (century < 10 || yearInCentury < 0 || msHigh < 0 || msLow < 0 || msLow > 9) return Number.NaN;
  const year = century * 100 + yearInCentury;
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return Number.NaN;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return Number.NaN;
  }
  return (
    daysSinceEpoch(year, month, day) * 86_400_000 +
    hour * 3_600_000 +
    minute * 60_000 +
    second * 1000 +
    msHigh * 10 +
    msLow
  );
}

/**
 * Days from 1970-01-01 to a date from year 1000 on, in plain arithmetic
 * (Date.UTC is a call into the engine, four times a history row): years
 * counted from March, so a leap day ends its year.
 */
function daysSinceEpoch(year: number, month: number, day: number): number {
  const y = month <= 2 ? year - 1 : year;
  const era = Math.floor(y / 400);
  const yearOfEra = y - era * 400;
  const dayOfYear = Math.floor((153 * (month > 2 ? month - 3 : month + 9) + 2) / 5) + day - 1;
  const dayOfEra =
    yearOfEra * 365 + Math.floor(yearOfEra / 4) - Math.floor(yearOfEra / 100) + dayOfYear;
  return era * 146_097 + dayOfEra - 719_468;
}

function parseDate(value: unknown): Date | null {
  if (typeof value === "string") {
    const fast = fastIsoUtc(value);
    if (fast === fast) return new Date(fast); // not NaN
  } else {
    if (value instanceof Date) return Number.isNaN(value.getTime()) ? null : value;
    return null;
  }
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

/** A text value as text, or null when SQL NULL or missing (numbers in their decimal form). */
export function textOrNullOf(value: unknown): string | null {
  if (typeof value === "string") return value;
  if (typeof value === "number" || typeof value === "bigint") return String(value);
  return null;
}

/** A text value as text (numbers in their decimal form); missing: "". */
export function textOf(value: unknown): string {
  return textOrNullOf(value) ?? "";
}

/** An integer or real value as a number, or null when not a number. */
export function numberOrNullOf(value: unknown): number | null {
  if (typeof value === "number") return value;
  if (typeof value === "string" && value.trim() !== "") {
    const parsed = Number(value);
    return Number.isFinite(parsed) ? parsed : null;
  }
  return null;
}

/** A JSON list value: a list, null for the stored JSON null, else the fallback. */
export function jsonListOf<T>(value: unknown, fallback: T[] = []): T[] | null {
  const parsed = safeJsonParse<unknown>(value, fallback);
  if (parsed === null) return null;
  return Array.isArray(parsed) ? (parsed as T[]) : fallback;
}

/** A JSON value with no fallback (unreadable text reads as null). */
export function jsonValueOf<T>(value: unknown): T | null {
  return safeJsonParse<T | null>(value, null);
}

/** How a mapper decodes the JSON cells of its rows. */
export interface JsonCells {
  /** As jsonListOf with its default fallback. */
  listOf<T>(value: unknown): T[] | null;
  /** As jsonValueOf. */
  valueOf<T>(value: unknown): T | null;
}

/** Every cell parsed on its own: each record gets values of its own. */
export const OWN_JSON_CELLS: JsonCells = {
  listOf: (value) => jsonListOf(value),
  valueOf: (value) => jsonValueOf(value),
};

/** Texts remembered per kind by sharedJsonCells; texts past these are parsed each time. */
const MAX_SHARED_TEXTS = 1024;

/**
 * Cells for the rows of one large read: equal texts give the same value,
 * parsed once (a year of history holds the same food lines, tags and
 * payment actions thousands of times over, and each value parsed anew
 * would be kept, and moved by the collector, once per row). The records
 * then share those values, so only records whose JSON values are typed
 * read-only may be built with it. Text "null" still reads as null and
 * anything but text is parsed as it comes, exactly as OWN_JSON_CELLS would.
 */
export function sharedJsonCells(): JsonCells {
  const lists = new Map<string, unknown[] | null>();
  const values = new Map<string, unknown>();
  function shared<V>(cache: Map<string, V>, value: unknown, parse: (value: unknown) => V): V {
    if (typeof value !== "string") return parse(value);
    // A parsed value is never undefined (JSON has none), so undefined means not seen yet.
    const known = cache.get(value);
    if (known !== undefined) return known;
    const parsed = parse(value);
    if (cache.size < MAX_SHARED_TEXTS) cache.set(value, parsed);
    return parsed;
  }
  return {
    listOf: <T>(value: unknown) => shared(lists, value, jsonListOf) as T[] | null,
    valueOf: <T>(value: unknown) => shared(values, value, jsonValueOf) as T | null,
  };
}

/** A text column as text (numbers in their decimal form); missing: "". */
export function text(row: SqlRow, column: string): string {
  return textOf(row[column]);
}

/** A text column as text, or null when SQL NULL or missing. */
export function textOrNull(row: SqlRow, column: string): string | null {
  return textOrNullOf(row[column]);
}

/** An integer or real column as a number, or null when not a number. */
export function numberOrNull(row: SqlRow, column: string): number | null {
  return numberOrNullOf(row[column]);
}

/** An integer or real column as a number; `fallback` when not a number. */
export function numberOr(row: SqlRow, column: string, fallback: number): number {
  return numberOrNullOf(row[column]) ?? fallback;
}

/** A JSON list column: a list, null for the stored JSON null, else the fallback. */
export function jsonList<T>(row: SqlRow, column: string, fallback: T[] = []): T[] | null {
  return jsonListOf<T>(row[column], fallback);
}

/** A JSON object column: an object, null for the stored JSON null, else the fallback. */
export function jsonObject<T extends object>(row: SqlRow, column: string, fallback: T): T | null {
  const value = safeJsonParse<unknown>(row[column], fallback);
  if (value === null) return null;
  return typeof value === "object" && !Array.isArray(value) ? (value as T) : fallback;
}

/** A JSON column with no fallback (unreadable text reads as null). */
export function jsonValue<T>(row: SqlRow, column: string): T | null {
  return jsonValueOf<T>(row[column]);
}

export function isRow(row: unknown): row is SqlRow {
  return typeof row === "object" && row !== null;
}
