// Editing steps of the two price-row editors (price tiers and happy-hour
// prices): the edit fields, saving an edited row and adding a time slot.

import { durationLabelMinutes, formatDurationLabel } from "@/shared/durationLabels";
import { checkMoneyAmount } from "@/shared/moneyAmount";
import type { PriceRow } from "./settingsModel";

export interface RowFields {
  hours: string;
  minutes: string;
  persons: string;
  price: string;
}

export const NEGATIVE_PRICE = "Price must be 0 or more";
export const DUPLICATE_SLOT = "This time slot already exists";

/**
 * The fields an edit opens with, in both editors the length the label names
 * ("1 hour 30 mins" opens as 1 h 30 min, "0 mins" as 0 h 0 min), so saving
 * only a new price keeps the row's length.
 */
export function fieldsOf(row: PriceRow): RowFields {
  const minutes = durationLabelMinutes(row.duration);
  return {
    hours: String(Math.floor(minutes / 60)),
    minutes: String(minutes % 60),
    persons: String(row.personCount || 1),
    price: String(row.price),
  };
}

/**
 * Hours, minutes and persons while typing: digits only, nothing settled or
 * snapped yet, so "45" minutes or "12" persons can be typed key by key (the
 * first digit alone would snap to 0 or settle as something else).
 */
export function typedDigits(text: string): string {
  return text.replace(/\D/g, "");
}

/** Hours on leaving the field: the whole number it holds, 0 when empty. */
export function settledHours(text: string): string {
  return String(Number.parseInt(typedDigits(text), 10) || 0);
}

/**
 * Minutes as entered, snapped to the half hour (on leaving the field and on
 * saving the row): 30 or more is "30", less is "0"; empty stays empty.
 */
export function snappedMinutes(text: string): string {
  if (text.trim() === "") return "";
  const value = Number.parseInt(text, 10);
  return Number.isFinite(value) && value >= 30 ? "30" : "0";
}

/** Persons on leaving the field and on saving: the whole number typed, at least 1. */
export function settledPersons(text: string): string {
  const value = Number.parseInt(text, 10);
  return String(Number.isFinite(value) && value >= 1 ? value : 1);
}

export type PriceCheck = { ok: true; price: number } | { ok: false; message: string };

/**
 * The price as typed, in rupees and paise: an empty field is 0; a negative
 * amount, more than two decimals or anything that is not an amount is
 * refused with its message.
 */
export function typedPrice(text: string): PriceCheck {
  if (text.trim() === "") return { ok: true, price: 0 };
  const checked = checkMoneyAmount(text);
  if (!checked.ok) return checked;
  if (checked.value < 0) return { ok: false, message: NEGATIVE_PRICE };
  return { ok: true, price: checked.value };
}

export type SaveRowResult = { ok: true; rows: PriceRow[] } | { ok: false; message: string };

/**
 * The list after the row at `index` is saved with `fields` (the minutes
 * snapped to the half hour); refused when the price is not a price or
 * another row already has that length and person count.
 */
export function saveEditedRow(
  rows: readonly PriceRow[],
  index: number,
  fields: RowFields,
  withPersons: boolean,
): SaveRowResult {
  const hours = Number.parseInt(typedDigits(fields.hours), 10) || 0;
  const minutes = Number.parseInt(snappedMinutes(fields.minutes), 10) || 0;
  const checked = typedPrice(fields.price);
  if (!checked.ok) return checked;
  const { price } = checked;
  const duration = formatDurationLabel(60 * hours + minutes);
  const personCount = withPersons ? Number(settledPersons(fields.persons)) : 1;
  const clash = rows.some(
    (row, i) => i !== index && row.duration === duration && (row.personCount || 1) === personCount,
  );
  if (clash) return { ok: false, message: DUPLICATE_SLOT };
  const next = rows.map((row, i) => (i === index ? { ...row, duration, price, personCount } : row));
  return { ok: true, rows: next };
}

const FIRST_SLOT: PriceRow = { duration: "30 mins", price: 0, personCount: 1 };

/**
 * "Add Time Slot (+30 mins)", the same in both editors: a row 30 minutes
 * longer than the longest row (by the length its label names), at ₹0 for
 * 1 person. Being longer than every row, its label is one the editor does
 * not have, so it never stands beside, or when saved replaces, a stored
 * price of that length.
 */
export function addTimeSlot(rows: readonly PriceRow[]): PriceRow[] {
  if (rows.length === 0) return [{ ...FIRST_SLOT }];
  const longest = Math.max(...rows.map((row) => durationLabelMinutes(row.duration)));
  return [...rows, { duration: formatDurationLabel(longest + 30), price: 0, personCount: 1 }];
}
