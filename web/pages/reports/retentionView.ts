// What the customer retention panel shows, built from the storage's
// retention figures over the whole booking history.

import type { CustomerVisitSummary, RetentionMetrics } from "@/data/storage/retentionMetrics";

export interface RetentionSummary {
  totalCustomers: number;
  newCustomers: number;
  returningCustomers: number;
  retentionRate: number;
  churnRate: number;
  avgVisitFrequency: number;
  avgLifetimeValue: number;
}

export interface RetentionPoint {
  period: string;
  newCustomers: number;
  returningCustomers: number;
  retentionRate: number;
  revenue: number;
}

export interface RetentionView {
  summary: RetentionSummary;
  series: RetentionPoint[];
  customerVisits: CustomerVisitSummary[];
}

const n0 = (value: unknown) => (typeof value === "number" && Number.isFinite(value) ? value : 0);

/**
 * The storage counts no periods, so the series stays empty; the lifetime
 * value is what the customers spent on average.
 */
export function retentionViewOf(metrics: RetentionMetrics): RetentionView {
  const total = n0(metrics.totalCustomers);
  const returning = n0(metrics.repeatCustomers);
  const retentionRate = n0(metrics.retentionRate);
  const visits = metrics.customerVisits ?? [];
  const visitSum = visits.reduce((sum, c) => sum + n0(c.visitCount), 0);
  const spent = visits.reduce((sum, c) => sum + n0(c.totalSpent), 0);
  return {
    summary: {
      totalCustomers: total,
      newCustomers: Math.max(0, total - returning),
      returningCustomers: returning,
      retentionRate,
      churnRate: Math.max(0, 100 - retentionRate),
      avgVisitFrequency: total > 0 ? visitSum / total : 0,
      avgLifetimeValue: total > 0 ? spent / total : 0,
    },
    series: [],
    customerVisits: visits,
  };
}

const monthLabel = new Intl.DateTimeFormat("en-US", { month: "short", year: "numeric" });

/** "2025-03" as "Mar 2025" for monthly points; other periods as received. */
export function periodLabel(period: string, kind: string): string {
  const match = /^(\d{4})-(\d{2})$/.exec(period);
  if (kind !== "monthly" || !match) return period;
  return monthLabel.format(new Date(Number(match[1]), Number(match[2]) - 1, 1));
}

/** The dialog's search: trimmed and lower-cased, on the name or the WhatsApp number. */
export function searchCustomers(
  customers: readonly CustomerVisitSummary[],
  search: string,
): CustomerVisitSummary[] {
  const needle = search.trim().toLowerCase();
  if (needle === "") return [...customers];
  return customers.filter(
    (c) =>
      c.customerName.toLowerCase().includes(needle) ||
      String(c.whatsappNumber ?? "").includes(needle),
  );
}
