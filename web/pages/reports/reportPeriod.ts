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
