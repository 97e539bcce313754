// The desktop reading of retention leaves out in SQL the rows that cannot be
// customers; the browser's reads every row. Both must give the same
// customers, in the same order, with the same figures, on every kind of row
// the counting treats specially.

import { describe, expect, it } from "vitest";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import { foodOrders, insertHistoryRow } from "./historyFixtures";
import { getRetentionMetrics, retentionFromEveryRow } from "./retention";

const db = openSuiteDatabase();

const day = (n: number, hour = 10) => new Date(Date.UTC(2025, 0, n, hour)).toISOString();

describe("desktop retention reading", () => {
  it("matches the row-by-row reading on an empty history", async () => {
    await db.clear("booking_history");
    expect(await getRetentionMetrics()).toEqual(await retentionFromEveryRow());
  });

  it("matches the row-by-row reading on customers the counting treats specially", async () => {
    await db.clear("booking_history");
    // Regulars and one-time visitors, some with food, some paying oddly written prices.
    for (let i = 0; i < 40; i += 1) {
      await insertHistoryRow(db, {
        customer_name: ["Asha", " asha ", "Ravi", "Éva", "éVA", `Walk-in ${i}`][i % 6],
        whatsapp_number: [null, "98400", " 98400 ", "1", ""][i % 5],
        start_time: day(1 + (i % 9), 8 + (i % 5)),
        price: ["100", "80.5", " 60 ", "1e2", "abc", ""][i % 6],
        food_orders: i % 3 === 0 ? foodOrders({ price: "20", quantity: 2 }) : "[]",
        seat_name: `PC-${i % 4}`,
        payment_method: ["cash", "upi_online", "card"][i % 3],
        status: ["completed", "Expired", "CANCELLED", "deleted", "running"][i % 5],
      });
    }
    // One group booking: two seats, one visit; a placeholder member is no customer.
    const group = { group_id: "GRP-1", customer_name: "Kiran", start_time: day(3, 18) };
    await insertHistoryRow(db, { ...group, seat_name: "PC-1" });
    await insertHistoryRow(db, { ...group, seat_name: "PC-2", start_time: day(3, 19) });
    await insertHistoryRow(db, { ...group, customer_name: "Member 2", seat_name: "PC-3" });
    // One booking archived twice under two names: only the newest-starting copy counts.
    await insertHistoryRow(db, { booking_id: "b-1", customer_name: "Meera", start_time: day(5) });
    await insertHistoryRow(db, {
      booking_id: "b-1",
      customer_name: "Old Name",
      start_time: day(4),
    });
    // Rows without a booking id, and two visits starting at the same moment.
    const tied = { booking_id: "", customer_name: "Nisha", start_time: day(6) };
    await insertHistoryRow(db, { ...tied, seat_name: "PC-7" });
    await insertHistoryRow(db, { ...tied, seat_name: "PC-8", payment_method: "card" });
    await insertHistoryRow(db, { customer_name: "Nisha", start_time: day(2), seat_name: "PS5-1" });
    // Starts the page's date reading must order: older forms and nonsense.
    await insertHistoryRow(db, {
      customer_name: "Omar",
      start_time: "2025-01-07 09:00:00",
      end_time: day(7, 11),
    });
    await insertHistoryRow(db, { customer_name: "Omar", start_time: day(7, 10) });
    await insertHistoryRow(db, {
      customer_name: "Omar",
      start_time: "someday",
      end_time: day(7, 11),
    });
    await insertHistoryRow(db, { customer_name: "   ", start_time: day(8) });
    // Names SQL cannot judge alone: near-placeholders and other blanks.
    for (const name of [
      "Member",
      "Member  ",
      "member\t2",
      "  MEMBER 7",
      "Membership",
      "\tPriya\n",
    ]) {
      await insertHistoryRow(db, { customer_name: name, start_time: day(9) });
    }
    await insertHistoryRow(db, { customer_name: "Tara", status: "Cancelled " });

    const grouped = await getRetentionMetrics();
    expect(grouped).toEqual(await retentionFromEveryRow());
    expect(grouped.totalCustomers).toBeGreaterThan(5);
    expect(grouped.repeatCustomers).toBeGreaterThan(2);
  });
});
