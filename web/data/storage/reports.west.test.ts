import { beforeEach, describe, expect, it } from "vitest";
import { getDatabase } from "../database";
import {
  installHostBridge,
  runOnBrowserStub,
  useDriverDatabase as openSuiteDatabase,
} from "../testing/driverDatabase";
import { mapBookingHistoryRow } from "../mappers";
import { foodOrders, insertHistoryRow } from "./historyFixtures";
import { HISTORY_CHUNK_ROWS, HISTORY_COLUMNS, selectHistoryRows } from "./historyRows";
import {
  formatReportDate,
  getReportStats,
  getReportsHistory,
  getReportsStats,
  toReportsHistoryRow,
} from "./reports";
import { reportRange } from "./reportsPeriod";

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

describe("report rows against the plain reading", () => {
  const plainFormat = new Intl.DateTimeFormat("en-IN", {
    day: "2-digit",
    month: "short",
    year: "numeric",
    hour: "2-digit",
    minute: "2-digit",
    hour12: true,
  });

  it("writes every time as the formatter does, over days, clock changes and repeats", () => {
    const moments: Date[] = [];
    // Two years in steps that wander over every minute of the day, and the
    // hours around the western clock changes (01:xx happens twice in November).
    for (let t = Date.UTC(2024, 0, 1); t < Date.UTC(2026, 0, 1); t += 7_919_000) {
      moments.push(new Date(t));
    }
    for (const edge of [Date.UTC(2025, 2, 9, 10), Date.UTC(2025, 10, 2, 9)]) {
      for (let m = -150; m <= 150; m += 13) moments.push(new Date(edge + m * 60000));
    }
    moments.push(new Date(Date.UTC(1999, 11, 31, 18, 29, 59, 999)), new Date(0));
    // Twice, the second time from what was kept.
    for (const moment of [...moments, ...moments.reverse()]) {
      expect(formatReportDate(moment)).toBe(plainFormat.format(moment));
    }
    expect(() => formatReportDate(new Date(Number.NaN))).toThrow(RangeError);
  });

  it("gives what mapping whole rows gave", async () => {
    const start = "2025-03-09T09:30:00.000Z"; // the western clocks go forward at 10:00
    await insertHistoryRow(db, { id: "a", start_time: start, archived_at: later(start, 90) });
    await insertHistoryRow(db, { id: "tie", start_time: start, archived_at: null });
    await insertHistoryRow(db, {
      id: "night",
      start_time: "2025-03-08T18:15:00.000Z",
      end_time: "2025-03-08T19:45:00.000Z",
      customer_name: 'Zoë "Z" 🎮',
      group_id: "GRP-1",
      payment_method: "split",
      cash_amount: "300",
      upi_amount: "300",
      last_payment_action: '{"cardAmount":"25"}',
      food_orders: foodOrders({ foodName: "Tea", price: "20", quantity: 2 }, { price: "x" }),
      discount_applied: "10%",
      bonus_hours_applied: "1",
    });
    await insertHistoryRow(db, {
      id: "odd",
      start_time: "2025-03-07T05:00:00.000Z",
      end_time: "not a time",
      price: "",
      payment_method: null,
      payment_status: "",
      food_orders: "not json",
      archived_at: "2025-03-07 07:00:00",
    });
    await db.execute("UPDATE booking_history SET discount = '5', bonus = 2 WHERE id = 'odd'");
    // A second copy of the first booking, archived later, on the same start.
    await insertHistoryRow(db, { id: "copy", booking_id: "a", start_time: start });
    const expectedIn = async (from: string, to: string) => {
      const range = reportRange("weekly", from, to);
      const wholeRows = await selectHistoryRows({
        columns: HISTORY_COLUMNS,
        where: "start_time >= $1 AND start_time <= $2",
        values: [range.start.toISOString(), range.end.toISOString()],
        orderBy: "start_time DESC",
      });
      return wholeRows.map((row) => {
        const entry = mapBookingHistoryRow(row)!;
        const shown = toReportsHistoryRow(entry);
        // The end "not a time" reads as the moment of mapping.
        if (row.id === "odd") shown.duration = expect.any(String) as unknown as string;
        return { ...shown, date: plainFormat.format(entry.archivedAt ?? entry.createdAt) };
      });
    };
    // Several days are read in chunks, one day in one select: both as whole rows gave.
    const cases: [string, string, string[]][] = [
      ["2025-03-01", "2025-03-10", ["a", "tie", "copy", "night", "odd"]],
      ["2025-03-09", "2025-03-09", ["a", "tie", "copy"]],
      ["2025-04-01", "2025-04-10", []],
      ["2025-04-01", "2025-04-01", []],
    ];
    for (const [from, to, ids] of cases) {
      const expected = await expectedIn(from, to);
      expect(expected.map((row) => row.id)).toEqual(ids);
      expect(await getReportsHistory("weekly", from, to)).toEqual(expected);
    }
  });

  it("reads a day's rows in one select, and more days in chunks", async () => {
    await insertHistoryRow(db, { start_time: "2025-03-12T10:00:00.000Z" });
    const selects = async (work: () => Promise<unknown>) => {
      let count = 0;
      installHostBridge({
        invoke: (cmd, args) => {
          if (cmd === "plugin:sql|select") count += 1;
          return db.driver.invoke(cmd, args);
        },
      });
      try {
        await work();
      } finally {
        installHostBridge(db.driver);
      }
      return count;
    };
    // The chunked read first asks where each part of its order ends, then for the rows.
    expect(await selects(() => getReportsHistory("weekly", "2025-03-12", "2025-03-12"))).toBe(1);
    expect(await selects(() => getReportsHistory("weekly", "2025-03-11", "2025-03-12"))).toBe(4);
  });

  it("reads a day of more rows than one select takes as the chunked read does", async () => {
    // A chunk's rows and one more, all started on 2025-03-12 (a local day
    // of both zones from 08:00 to 17:00 UTC) at ten starts, two copies each.
    await db.execute(
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $1) " +
        "INSERT INTO booking_history (id, booking_id, category, seat_number, seat_name, " +
        "customer_name, start_time, end_time, price, status, booking_type, payment_status, " +
        "created_at, archived_at) SELECT 'r' || i, 'b' || (i / 2), 'PC', 1, 'PC-1', 'Asha', " +
        "printf('2025-03-12T%02d:00:00.000Z', 8 + i % 10), '2025-03-12T18:00:00.000Z', '70', " +
        "'completed', '[]', 'paid', '2025-03-12', '2025-03-12T18:10:00.000Z' FROM n",
      [HISTORY_CHUNK_ROWS],
    );
    const range = reportRange("weekly", "2025-03-12", "2025-03-12");
    const wholeRows = await selectHistoryRows({
      columns: HISTORY_COLUMNS,
      where: "start_time >= $1 AND start_time <= $2",
      values: [range.start.toISOString(), range.end.toISOString()],
      orderBy: "start_time DESC",
    });
    const rows = await getReportsHistory("weekly", "2025-03-12", "2025-03-12");
    expect(rows).toHaveLength(HISTORY_CHUNK_ROWS + 1);
    expect(rows.map((row) => row.id)).toEqual(wholeRows.map((row) => row.id));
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
