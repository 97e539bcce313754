import { beforeEach, describe, expect, it } from "vitest";
import { getDatabase } from "../database";
import {
  runOnBrowserStub,
  useDriverDatabase as openSuiteDatabase,
} from "../testing/driverDatabase";
import { foodOrders, insertHistoryRow } from "./historyFixtures";
import { getReportStats, getReportsHistory, getReportsStats } from "./reports";

const db = openSuiteDatabase();

const local = (...parts: [number, number, number, number?, number?]) =>
  new Date(parts[0], parts[1], parts[2], parts[3] ?? 0, parts[4] ?? 0).toISOString();
const later = (iso: string, minutes: number) =>
  new Date(Date.parse(iso) + minutes * 60000).toISOString();

beforeEach(() => db.clear("booking_history"));

describe("report periods", () => {
  it("counts whole local days of a picked week, one row per booking", async () => {
    const inFirstHour = local(2025, 0, 6, 0, 30);
    const lateLastDay = local(2025, 0, 12, 23, 0);
    const copy = { booking_id: "twice", start_time: inFirstHour, end_time: later(inFirstHour, 90) };
    await insertHistoryRow(db, {
      ...copy,
      price: "150",
      food_orders: foodOrders({ price: "20", quantity: 2 }),
    });
    await insertHistoryRow(db, { ...copy, price: "999" }); // a second copy of the same booking
    await insertHistoryRow(db, {
      start_time: lateLastDay,
      end_time: later(lateLastDay, 30),
      price: "50.0",
    });
    await insertHistoryRow(db, { start_time: local(2025, 0, 5, 23, 50), price: "1000" });
    await insertHistoryRow(db, { start_time: local(2025, 0, 13, 0, 0), price: "1000" });

    for (const period of ["weekly", "monthly"]) {
      expect(await getReportsStats(period, "2025-01-06", "2025-01-12")).toEqual({
        totalRevenue: 200,
        totalFoodRevenue: 40,
        totalSessions: 2,
        avgSessionMinutes: 60,
      });
    }
    const rows = await getReportsHistory("weekly", "2025-01-06", "2025-01-12");
    expect(rows.map((r) => [r.bookingId, r.price])).toEqual([
      [expect.any(String), "50.0"],
      ["twice", "150"],
      ["twice", "999"],
    ]);
  });

  it("counts today from local midnight up to now", async () => {
    const now = new Date();
    const midnight = new Date(now.getFullYear(), now.getMonth(), now.getDate());
    await insertHistoryRow(db, { start_time: new Date(midnight.getTime() + 1000).toISOString() });
    await insertHistoryRow(db, { start_time: new Date(midnight.getTime() - 600000).toISOString() });
    await insertHistoryRow(db, { start_time: new Date(now.getTime() + 3_600_000).toISOString() });
    const stats = await getReportsStats("daily");
    expect(stats.totalSessions).toBe(1);
    expect((await getReportsStats("weekly", "2025-01-06")).totalSessions).toBe(1);
  });

  it("refuses a malformed date instead of reporting another day", async () => {
    await expect(getReportsStats("weekly", "2025-13-01", "2025-13-07")).rejects.toThrow(
      'Invalid report date "2025-13-01"',
    );
  });
});

describe("report rows", () => {
  it("writes durations, dates and payment parts", async () => {
    const start = "2025-01-05T12:00:00.000Z";
    await insertHistoryRow(db, {
      id: "card",
      start_time: start,
      end_time: later(start, 105),
      archived_at: "2025-01-05T10:00:00.000Z",
      price: "300",
      payment_method: "card",
      last_payment_action: "null",
    });
    await insertHistoryRow(db, {
      id: "split",
      start_time: later(start, -10),
      end_time: later(start, 35),
      price: "100",
      payment_method: "split",
      cash_amount: "60.00",
      upi_amount: "50",
      last_payment_action: '{"cardAmount":"0"}',
      discount_applied: "10%",
    });
    await insertHistoryRow(db, {
      id: "cash",
      start_time: later(start, -20),
      end_time: later(start, -20),
      archived_at: null,
      created_at: "2025-01-05T07:40:00.000Z",
      price: "",
      payment_status: "",
      payment_method: "upi_online",
      upi_amount: "500",
      food_orders: foodOrders({ price: "20", quantity: 2 }),
    });
    const rows = await getReportsHistory("weekly", "2025-01-05", "2025-01-05");
    const kolkata = process.env.TZ === "Asia/Kolkata";
    expect(rows).toEqual([
      expect.objectContaining({
        id: "card",
        date: kolkata ? "05 Jan 2025, 03:30 pm" : "05 Jan 2025, 02:00 am",
        archivedAt: "2025-01-05T10:00:00.000Z",
        duration: "1h 45m",
        price: "300",
        totalAmount: 300,
        cashAmount: null,
        upiAmount: null,
        cardAmount: "300",
        paymentStatus: "paid",
        discountApplied: null,
      }),
      expect.objectContaining({
        id: "split",
        duration: "45m",
        totalAmount: 100,
        cashAmount: "60",
        upiAmount: "50",
        cardAmount: null,
        discountApplied: "10%",
      }),
      expect.objectContaining({
        id: "cash",
        date: kolkata ? "05 Jan 2025, 01:10 pm" : "04 Jan 2025, 11:40 pm",
        archivedAt: "2025-01-05T07:40:00.000Z",
        duration: "0m",
        price: "0",
        foodAmount: 40,
        totalAmount: 40,
        upiAmount: "40",
        paymentStatus: "unpaid",
      }),
    ]);
  });
});

describe("older report reading", () => {
  it("adds payment parts over every copy, rounded to rupees", async () => {
    const day = local(2025, 0, 6, 12, 0);
    await insertHistoryRow(db, {
      booking_id: "a",
      start_time: day,
      price: "100.4",
      payment_method: "cash",
    });
    await insertHistoryRow(db, {
      booking_id: "a",
      start_time: day,
      price: "100.4",
      payment_method: "cash",
    });
    await insertHistoryRow(db, {
      start_time: day,
      price: "99.6",
      payment_method: "split",
      cash_amount: "50",
      upi_amount: "49.6",
    });
    expect(await getReportStats("weekly", "2025-01-06", "2025-01-06")).toEqual({
      totalRevenue: 300,
      totalFoodRevenue: 0,
      totalSessions: 3,
      avgSessionMinutes: 60,
      cashRevenue: 251,
      upiRevenue: 50,
      cardRevenue: 0,
    });
  });
});

describe("reports on the browser stub", () => {
  // The stub compares only numbers with < and >, so the period is applied in the page.
  runOnBrowserStub(db);

  it("counts the picked days there too", async () => {
    const stub = await getDatabase();
    for (const [id, start] of [
      ["in", local(2025, 0, 6, 0, 30)],
      ["before", local(2025, 0, 5, 23, 50)],
    ] as const) {
      await stub.execute(
        "INSERT INTO booking_history (id, booking_id, start_time, end_time, price, food_orders) " +
          "VALUES ($1, $2, $3, $4, $5, $6)",
        [id, id, start, later(start, 30), "120", "[]"],
      );
    }
    expect(await getReportsStats("weekly", "2025-01-06", "2025-01-12")).toMatchObject({
      totalRevenue: 120,
      totalSessions: 1,
      avgSessionMinutes: 30,
    });
    expect(
      (await getReportsHistory("weekly", "2025-01-06", "2025-01-12")).map((r) => r.id),
    ).toEqual(["in"]);
  });
});
