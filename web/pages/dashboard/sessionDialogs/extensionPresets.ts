// The extend dialog's choices: presets from the category's price rows and
// the pro-rata amount of a custom length.

import type { PricingConfig } from "@/data/records";
import { formatDurationLabel } from "@/shared/durationLabels";

export interface ExtensionPreset {
  label: string;
  price: string;
}

export const FALLBACK_PRESETS: readonly ExtensionPreset[] = [
  { label: "30 mins", price: "40" },
  { label: "1 hour", price: "70" },
  { label: "2 hours", price: "130" },
];

/**
 * Minutes of a price row's label: hours ("h") and minutes ("m") added up;
 * when both read 0, the label's digits and points as one number, or 0.
 */
export function parseDurationMinutes(label: string): number {
  const text = label.toLowerCase();
  const hours = Number(/(\d+(?:\.\d+)?)\s*h/.exec(text)?.[1] ?? 0);
  const minutes = Number(/(\d+(?:\.\d+)?)\s*m/.exec(text)?.[1] ?? 0);
  if (hours !== 0 || minutes !== 0) return hours * 60 + minutes;
  const digits = Number(text.replace(/[^\d.]/g, ""));
  return Number.isFinite(digits) ? digits : 0;
}

export function extensionPresets(
  rows: readonly PricingConfig[],
  category: string,
  personCount: number,
): ExtensionPreset[] {
  const presets = rows
    .filter((row) => row.category === category && (row.personCount || 1) === personCount)
    .map((row) => ({ label: row.duration, price: String(row.price) }));
  if (presets.length === 0) return FALLBACK_PRESETS.map((p) => ({ ...p }));
  const minutes = presets.map((p) => parseDurationMinutes(p.label));
  const halfHour = presets[minutes.indexOf(30)];
  if (!minutes.includes(60) && halfHour) {
    presets.push({ label: "1 hour", price: String((Number(halfHour.price) || 0) * 2) });
  }
  return presets;
}

function count(text: string): number {
  const n = Number(text);
  return text.trim() !== "" && Number.isFinite(n) ? n : 0;
}

/** Minutes of the custom fields (blank or invalid count as 0). */
export function customMinutes(hours: string, minutes: string): number {
  return count(hours) * 60 + count(minutes);
}

/**
 * The suggested amount of a custom length, as whole-rupee text: the price of
 * a preset of exactly that length, else the 30-minute price pro rata; empty
 * without either.
 */
export function customAmount(
  presets: readonly ExtensionPreset[],
  hours: string,
  minutes: string,
): string {
  const total = Math.max(1, customMinutes(hours, minutes));
  const exact = presets.find((p) => parseDurationMinutes(p.label) === total);
  if (exact) return String(Math.round(Number(exact.price) || 0));
  const halfHour = presets.find((p) => parseDurationMinutes(p.label) === 30);
  if (!halfHour) return "";
  return String(Math.round(((Number(halfHour.price) || 0) * total) / 30));
}

/** The label handed over for a custom length, or null when it cannot be confirmed. */
export function customLabel(hours: string, minutes: string, amount: string): string | null {
  const total = customMinutes(hours, minutes);
  if (total <= 0 || amount.trim() === "") return null;
  return formatDurationLabel(total);
}
