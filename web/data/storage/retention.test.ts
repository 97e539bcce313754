import { describe, expect, it } from "vitest";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import { foodOrders, insertHistoryRow } from "./historyFixtures";
import { getRetentionMetrics } from "./retention";

const db = openSuiteDatabase();

describe("getRetentionMetrics", () => {
  it("reads customers from the history, newest visit last", async () => {
    await db.clear("booking_history");
    const group = { group_id: "GRP-1", customer_name: "Asha", whatsapp_number: "98400" };
    await insertHistoryRow(db, {
      ...group,
      start_time: "2025-01-05T10:00:00.000Z",
      seat_name: "PC-1",
    });
    await insertHistoryRow(db, { ...group, customer_name: "Member 2", seat_name: "PC-2" });
    await insertHistoryRow(db, {
      customer_name: "asha",
      whatsapp_number: " 98400 ",
      start_time: "2025-01-09T10:00:00.000Z",
      seat_name: "PS5-1",
      payment_method: "upi_online",
      food_orders: foodOrders({ price: "25", quantity: 2 }),
    });
    await insertHistoryRow(db, { customer_name: "", start_time: "2025-01-06T10:00:00.000Z" });

    const metrics = await getRetentionMetrics();
    expect(metrics).toMatchObject({ totalCustomers: 1, repeatCustomers: 1, retentionRate: 100 });
    expect(metrics.customerVisits).toEqual([
      {
        customerName: "asha",
        whatsappNumber: " 98400 ",
        visitCount: 2,
        firstVisit: "2025-01-05T10:00:00.000Z",
        lastVisit: "2025-01-09T10:00:00.000Z",
        totalSpent: 250,
        lastSeat: "PS5-1",
        lastPaymentMethod: "upi_online",
      },
    ]);
  });
});
