// The time span a revenue report covers. Reports count sessions by the café's
// own calendar days, which are the computer's local days: "today" begins at
// local midnight, and a picked range runs from local midnight of its first
// day to the last millisecond of its last day.

export type { ReportPeriod } from "../valueSets";

export interface ReportRange {
  start: Date;
  end: Date;
}

const DATE_ONLY = /^(\d{4})-(\d{2})-(\d{2})$/;

/** Reads YYYY-MM-DD as local midnight of that day; refuses impossible dates. */
export function parseLocalDay(text: string): Date {
  const match = DATE_ONLY.exec(text.trim());
  if (match) {
    const year = Number(match[1]);
    const month = Number(match[2]);
    const day = Number(match[3]);
    const date = new Date(year, month - 1, day);
    if (date.getFullYear() === year && date.getMonth() === month - 1 && date.getDate() === day) {
      return date;
    }
  }
  throw new Error(`Invalid report date "${text}". Use the form YYYY-MM-DD.`);
}

export function startOfLocalDay(moment: Date): Date {
  return new Date(moment.getFullYear(), moment.getMonth(), moment.getDate());
}

export function endOfLocalDay(moment: Date): Date {
  return new Date(moment.getFullYear(), moment.getMonth(), moment.getDate(), 23, 59, 59, 999);
}

function given(text: string | null | undefined): text is string {
  return typeof text === "string" && text.trim() !== "";
}

/**
 * The daily report (and any weekly or monthly one that lacks a date) covers
 * today up to now; a weekly or monthly report with both dates covers those
 * whole local days. A malformed date is an error, never silently today.
 */
export function reportRange(
  period: string | null | undefined,
  startDate?: string | null,
  endDate?: string | null,
  now: Date = new Date(),
): ReportRange {
  const ranged = period === "weekly" || period === "monthly";
  if (ranged && given(startDate) && given(endDate)) {
    return { start: parseLocalDay(startDate), end: endOfLocalDay(parseLocalDay(endDate)) };
  }
  return { start: startOfLocalDay(now), end: now };
}
