// The reports page's period: what the queries send and how it is named.

import type { ReportPeriod } from "@/data/valueSets";

export type { ReportPeriod };

export interface ReportParameters {
  period: ReportPeriod;
  startDate?: string;
  endDate?: string;
}

const two = (n: number) => String(n).padStart(2, "0");

/** First and last calendar day of a YYYY-MM month, worked out without time zones. */
export function monthBounds(month: string): { startDate: string; endDate: string } | null {
  const match = /^(\d{4})-(\d{2})$/.exec(month);
  if (!match) return null;
  const year = Number(match[1]);
  const m = Number(match[2]);
  if (m < 1 || m > 12) return null;
  const leap = (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
  const lastDay = [31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][m - 1]!;
  return {
    startDate: `${match[1]}-${two(m)}-01`,
    endDate: `${match[1]}-${two(m)}-${two(lastDay)}`,
  };
}

export function reportParameters(
  period: ReportPeriod,
  startDate: string,
  endDate: string,
  month: string,
): ReportParameters {
  if (period === "weekly" && startDate && endDate) return { period, startDate, endDate };
  if (period === "monthly" && month) {
    const bounds = monthBounds(month);
    if (bounds) return { period, ...bounds };
  }
  return { period };
}

export function reportPeriodLabel(period: ReportPeriod): string {
  return period === "weekly" ? "This Week's" : period === "monthly" ? "This Month's" : "Today's";
}

/** The first and last year the report's date fields take. */
export const FIRST_REPORT_YEAR = 2000;
export const LAST_REPORT_YEAR = 2100;

export type ReportDateField = "date" | "month";

/** The `min` and `max` of a date field, so that its year cannot be stepped out of range. */
export const REPORT_FIELD_LIMITS: Record<ReportDateField, { min: string; max: string }> = {
  date: { min: `${FIRST_REPORT_YEAR}-01-01`, max: `${LAST_REPORT_YEAR}-12-31` },
  month: { min: `${FIRST_REPORT_YEAR}-01`, max: `${LAST_REPORT_YEAR}-12` },
};

/** Whether the text is a whole YYYY-MM-DD day (or YYYY-MM month) of the years reports take. */
export function isWholeReportDate(field: ReportDateField, text: string): boolean {
  const match = /^(\d{4})-(\d{2})(?:-(\d{2}))?$/.exec(text);
  if (!match || (match[3] !== undefined) !== (field === "date")) return false;
  const [, year, month, day = "01"] = match;
  if (Number(year) < FIRST_REPORT_YEAR || Number(year) > LAST_REPORT_YEAR) return false;
  const bounds = monthBounds(`${year}-${month}`);
  return bounds !== null && day >= "01" && `${year}-${month}-${day}` <= bounds.endDate;
}

/**
 * What a change of a report's date field asks to read: the whole date now in
 * the field, "" when the field was emptied, or null while a date is still
 * being typed (some part of it blank, or a year of fewer digits or out of
 * range), when the report shown stays as it is.
 */
export function reportFieldChange(
  field: ReportDateField,
  value: string,
  partlyFilled: boolean,
): string | null {
  if (value === "") return partlyFilled ? null : "";
  return isWholeReportDate(field, value) ? value : null;
}
