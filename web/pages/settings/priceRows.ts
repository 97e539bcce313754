// Editing steps of the two price-row editors (price tiers and happy-hour
// prices): the edit fields, saving an edited row and adding a time slot.

import {
  formatDurationLabel,
  parseHappyHourDurationMinutes,
  parseTierDurationMinutes,
} from "@/shared/durationLabels";
import type { PriceRow } from "./settingsModel";

export type PriceEditorKind = "tier" | "happy-hour";

export interface RowFields {
  hours: string;
  minutes: string;
  persons: string;
  price: string;
}

export const NEGATIVE_PRICE = "Price must be 0 or more";
export const DUPLICATE_SLOT = "This time slot already exists";

export function durationMinutesOf(kind: PriceEditorKind, label: string): number {
  return kind === "tier" ? parseTierDurationMinutes(label) : parseHappyHourDurationMinutes(label);
}

/** The fields an edit opens with. */
export function fieldsOf(kind: PriceEditorKind, row: PriceRow): RowFields {
  const minutes = durationMinutesOf(kind, row.duration);
  return {
    hours: String(Math.floor(minutes / 60)),
    minutes: String(minutes % 60),
    persons: String(row.personCount || 1),
    price: String(row.price),
  };
}

/** Hours while typing: digits only. */
export function typedHours(text: string): string {
  return text.replace(/\D/g, "");
}

/** Hours on leaving the field: the whole number it holds, 0 when empty. */
export function settledHours(text: string): string {
  return String(Number.parseInt(typedHours(text), 10) || 0);
}

/** Minutes snap to the half hour: 30 or more is "30", less is "0"; empty stays empty. */
export function snappedMinutes(text: string): string {
  if (text.trim() === "") return "";
  const value = Number.parseInt(text, 10);
  return Number.isFinite(value) && value >= 30 ? "30" : "0";
}

/** Persons: the whole number typed, at least 1. */
export function typedPersons(text: string): string {
  const value = Number.parseInt(text, 10);
  return String(Number.isFinite(value) && value >= 1 ? value : 1);
}

/** The whole number at the start of the price text (sign kept), 0 when there is none. */
export function leadingWholeNumber(text: string): number {
  const match = /^\s*([+-]?\d+)/.exec(text);
  return match ? Number(match[1]) : 0;
}

export type SaveRowResult = { ok: true; rows: PriceRow[] } | { ok: false; message: string };

/**
 * The list after the row at `index` is saved with `fields`; refused when the
 * price is negative or another row already has that length and person count.
 */
export function saveEditedRow(
  rows: readonly PriceRow[],
  index: number,
  fields: RowFields,
  withPersons: boolean,
): SaveRowResult {
  const hours = Number.parseInt(fields.hours, 10) || 0;
  const minutes = Number.parseInt(fields.minutes, 10) || 0;
  const price = leadingWholeNumber(fields.price);
  if (price < 0) return { ok: false, message: NEGATIVE_PRICE };
  const duration = formatDurationLabel(60 * hours + minutes);
  const personCount = withPersons ? Number(typedPersons(fields.persons)) : 1;
  const clash = rows.some(
    (row, i) => i !== index && row.duration === duration && (row.personCount || 1) === personCount,
  );
  if (clash) return { ok: false, message: DUPLICATE_SLOT };
  const next = rows.map((row, i) => (i === index ? { ...row, duration, price, personCount } : row));
  return { ok: true, rows: next };
}

const FIRST_SLOT: PriceRow = { duration: "30 mins", price: 0, personCount: 1 };

/**
 * "Add Time Slot (+30 mins)". Price tiers: the longest row plus 30 minutes,
 * unless a row already has that label. Happy-hour prices: the last row plus
 * 30 minutes, always appended.
 */
export function addTimeSlot(kind: PriceEditorKind, rows: readonly PriceRow[]): PriceRow[] {
  if (rows.length === 0) return [{ ...FIRST_SLOT }];
  if (kind === "happy-hour") {
    const last = rows[rows.length - 1] as PriceRow;
    const duration = formatDurationLabel(parseHappyHourDurationMinutes(last.duration) + 30);
    return [...rows, { duration, price: 0, personCount: 1 }];
  }
  const longest = Math.max(...rows.map((row) => parseTierDurationMinutes(row.duration)));
  const duration = formatDurationLabel(longest + 30);
  if (rows.some((row) => row.duration === duration)) return [...rows];
  return [...rows, { duration, price: 0, personCount: 1 }];
}
