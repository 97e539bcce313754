import { describe, expect, it } from "vitest";
import type { CustomerVisitSummary } from "@/data/storage/retentionMetrics";
import { periodLabel, retentionViewOf, searchCustomers } from "./retentionView";

const customer = (
  name: string,
  visits: number,
  spent: number,
  phone = "",
): CustomerVisitSummary => ({
  customerName: name,
  whatsappNumber: phone,
  visitCount: visits,
  firstVisit: null,
  lastVisit: null,
  totalSpent: spent,
  lastSeat: null,
  lastPaymentMethod: null,
});

describe("retention view", () => {
  it("without customers: no division by zero, churn 100", () => {
    expect(
      retentionViewOf({
        totalCustomers: 0,
        repeatCustomers: 0,
        retentionRate: 0,
        customerVisits: [],
      }).summary,
    ).toEqual({
      totalCustomers: 0,
      newCustomers: 0,
      returningCustomers: 0,
      retentionRate: 0,
      churnRate: 100,
      avgVisitFrequency: 0,
      avgLifetimeValue: 0,
    });
  });

  it("four customers, one returning: averages over customers, series empty", () => {
    const view = retentionViewOf({
      totalCustomers: 4,
      repeatCustomers: 1,
      retentionRate: 25,
      customerVisits: [
        customer("Ravi", 2, 200, "9876500001"),
        customer("Asha", 1, 200),
        customer("Kabir", 1, 150),
        customer("Meera", 1, 180),
      ],
    });
    expect(view.summary).toMatchObject({ newCustomers: 3, churnRate: 75, avgVisitFrequency: 1.25 });
    expect(view.summary.avgLifetimeValue).toBe(182.5);
    expect(view.series).toEqual([]);
    expect(searchCustomers(view.customerVisits, "  RAVI ").map((c) => c.customerName)).toEqual([
      "Ravi",
    ]);
    expect(searchCustomers(view.customerVisits, "500001").map((c) => c.customerName)).toEqual([
      "Ravi",
    ]);
  });

  it.each([
    ["2025-03", "monthly", "Mar 2025"],
    ["2025-03", "weekly", "2025-03"],
    ["W12", "monthly", "W12"],
  ])("period %s (%s) reads %s", (period, kind, label) => {
    expect(periodLabel(period, kind)).toBe(label);
  });
});
