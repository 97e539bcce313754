import { describe, expect, it } from "vitest";
import { computeRetentionMetrics, type RetentionSourceRow } from "./retentionMetrics";

let serial = 0;
function row(fields: Partial<RetentionSourceRow>): RetentionSourceRow {
  serial += 1;
  return {
    id: `h${serial}`,
    bookingId: `b${serial}`,
    customerName: "Asha",
    whatsappNumber: "98400",
    groupId: null,
    startTime: "2025-01-05T10:00:00.000Z",
    price: "100",
    foodOrders: "[]",
    seatName: "PC-1",
    paymentMethod: "cash",
    status: "completed",
    ...fields,
  };
}

describe("computeRetentionMetrics", () => {
  it("counts the seats of one group booking as one visit with their summed amount", () => {
    const metrics = computeRetentionMetrics([
      row({ groupId: "GRP-1", seatName: "PC-2", startTime: "2025-01-05T10:05:00.000Z" }),
      row({ groupId: "GRP-1", seatName: "PC-1", foodOrders: '[{"price":"20","quantity":2}]' }),
    ]);
    expect(metrics.customerVisits).toEqual([
      {
        customerName: "Asha",
        whatsappNumber: "98400",
        visitCount: 1,
        firstVisit: "2025-01-05T10:05:00.000Z",
        lastVisit: "2025-01-05T10:05:00.000Z",
        totalSpent: 240,
        lastSeat: "PC-2",
        lastPaymentMethod: "cash",
      },
    ]);
    expect(metrics.repeatCustomers).toBe(0);
  });

  it.each([
    ["a group member placeholder", { customerName: "Member 2" }],
    ["a placeholder in other case", { customerName: "  MEMBER 3 " }],
    ["a blank name", { customerName: "   " }],
    ["no name", { customerName: null }],
    ["a cancelled booking", { status: "Cancelled" }],
    ["a deleted booking", { status: "deleted" }],
  ])("does not count %s as a customer", (_, fields) => {
    expect(computeRetentionMetrics([row(fields)]).totalCustomers).toBe(0);
  });

  it("keeps names that merely start like a placeholder", () => {
    expect(computeRetentionMetrics([row({ customerName: "Membership Desk" })]).totalCustomers).toBe(
      1,
    );
  });

  it("finds repeat customers, counts each booking once and rounds the rate", () => {
    const copy = row({ startTime: "2025-01-07T09:00:00.000Z", paymentMethod: "upi_online" });
    const metrics = computeRetentionMetrics([
      copy,
      { ...copy, id: "second-copy" },
      row({ customerName: " asha ", startTime: "2025-01-05T09:00:00.000Z", seatName: "PC-4" }),
      row({ customerName: "Ravi", whatsappNumber: "1" }),
      row({ customerName: "Ravi", whatsappNumber: "2" }),
    ]);
    expect(metrics.totalCustomers).toBe(3);
    expect(metrics.repeatCustomers).toBe(1);
    expect(metrics.retentionRate).toBe(33.33);
    const asha = metrics.customerVisits[0]!;
    expect(asha).toMatchObject({
      customerName: "Asha",
      visitCount: 2,
      firstVisit: "2025-01-05T09:00:00.000Z",
      lastVisit: "2025-01-07T09:00:00.000Z",
      totalSpent: 200,
      lastSeat: "PC-1",
      lastPaymentMethod: "upi_online",
    });
  });

  it("reports zero for an empty history", () => {
    expect(computeRetentionMetrics([])).toEqual({
      totalCustomers: 0,
      repeatCustomers: 0,
      retentionRate: 0,
      customerVisits: [],
    });
  });
});
