// Seat usage from the lengths SQL works out must give the very predictions of
// the row-by-row reading: on odd stored rows, on keys that are not text, and
// on totals that the page's float sum puts on the other side of a shown
// figure's edge, which only the page's own order of adding reproduces.

import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type { SqlValue } from "../database";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import { insertHistoryRow } from "./historyFixtures";
import { usageHoursToOneDecimal, usageScore } from "./maintenanceScore";
import { getMaintenancePredictions, maintenanceFromEveryRow } from "./predictions";
import { ODD_TIME_TEXTS } from "../testing/oddTimeTexts";

const db = openSuiteDatabase();

/** What a prediction shows of a seat's hours: usage score, whole hours, one decimal. */
const shownUsage = (hours: number) => [
  usageScore(hours),
  Math.round(hours),
  usageHoursToOneDecimal(hours),
];

const NOW = new Date("2025-11-04T15:20:00.000Z");
const MINUTE = 60_000;
const HOUR = 3_600_000;

beforeAll(() => {
  // Unreadable times are read as now: the same now for both readings.
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(NOW);
});

afterAll(() => {
  vi.useRealTimers();
});

beforeEach(() => db.clear("device_maintenance", "device_configs"));

async function configure(category: string, seats: unknown[]) {
  await db.execute(
    "INSERT INTO device_configs (id, category, count, seats) VALUES ($1, $1, $2, $3)",
    [category, seats.length, JSON.stringify(seats)],
  );
}

/** `count` sessions of `length` ms on one seat, starting `every` ms apart from 2025. */
async function sessions(
  category: string,
  seat: string,
  count: number,
  length: number,
  every = length,
) {
  await db.execute(
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $3 - 1) " +
      "INSERT INTO booking_history (id, booking_id, category, seat_number, seat_name, customer_name, " +
      "start_time, end_time, price, status, booking_type, payment_status, created_at) " +
      "SELECT $1 || '/' || $2 || '/' || $4 || '/' || i, 'b', $1, 1, $2, 'Asha', " +
      "strftime('%Y-%m-%dT%H:%M:%fZ', (1735689600000 + i * $5) / 1000.0, 'unixepoch'), " +
      "strftime('%Y-%m-%dT%H:%M:%fZ', (1735689600000 + i * $5 + $4) / 1000.0, 'unixepoch'), " +
      "'100', 'completed', '[]', 'paid', '2025-01-01' FROM n",
    [category, seat, count, length, every],
  );
}

async function expectSameAsEveryRow() {
  const expected = await maintenanceFromEveryRow();
  expect(await getMaintenancePredictions()).toEqual(expected);
  return expected;
}

describe("seat usage from the lengths SQL works out", () => {
  beforeEach(() => db.clear("booking_history"));

  it("gives the row-by-row predictions on odd rows and copies", async () => {
    await configure("PC", ["PC-1", { name: " PC-2 " }, "__specifications__", 7, "PC-3"]);
    await configure("PS5", ["PS5-1"]);
    await configure("null", ["PC-1"]);
    expect(await expectSameAsEveryRow()).toMatchObject({ summary: { totalDevices: 5 } });

    await sessions("PC", "PC-1", 120, 95 * MINUTE);
    await sessions("PC", "PC-2", 60, 250 * MINUTE);
    await sessions("PS5", "PS5-1", 30, 61 * MINUTE);
    // Copies of one session all count; a seat name kept with its blanks or
    // in another case is another seat; a seat nobody configured is skipped.
    const copy = { seat_name: "PC-3", start_time: "2025-03-01T10:00:00.000Z" };
    await insertHistoryRow(db, { ...copy, booking_id: "same" });
    await insertHistoryRow(db, { ...copy, booking_id: "same" });
    await insertHistoryRow(db, { seat_name: " PC-2 " });
    await insertHistoryRow(db, { seat_name: "pc-1" });
    await insertHistoryRow(db, { seat_name: "PC-9" });
    // An end before its start takes hours away.
    await insertHistoryRow(db, {
      seat_name: "PC-3",
      start_time: "2025-03-02T10:00:00.000Z",
      end_time: "2025-03-02T04:00:00.000Z",
    });
    // Times only the page reads, each as a start and as an end.
    for (const time of ODD_TIME_TEXTS) {
      await insertHistoryRow(db, {
        seat_name: "PC-3",
        start_time: time,
        end_time: "2025-06-01T12:00:00.000Z",
      });
      await insertHistoryRow(db, {
        seat_name: "PS5-1",
        category: "PS5",
        start_time: "2025-06-01T08:00:00.000Z",
        end_time: time,
      });
    }
    const predictions = await expectSameAsEveryRow();
    expect(predictions.predictions.map((p) => [p.seatName, p.metrics.totalSessions])).toEqual([
      ["PC-1", 120],
      ["PC-2", 60],
      ["PC-3", 9],
      ["PS5-1", 36],
      ["PC-1", 0],
    ]);
  });

  it("keeps the page's figures where its float sum crosses an edge the exact total sits on", async () => {
    // [category, seat, sessions, minutes each]: each seat's exact total is
    // 500 h, 200 h, 0.5 h or 0.25 h, which the page's sum of the rows' hours
    // misses by its last bits.
    const seats: [string, string, number, number][] = [
      ["PC", "PC-1", 3000, 10],
      ["PC", "PC-2", 600, 20],
      ["PC", "PC-3", 30, 1],
      ["PC", "PC-4", 15, 1],
      ["PS5", "PS5-1", 30, 1],
    ];
    await configure("PC", ["PC-1", "PC-2", "PC-3", "PC-4", "PC-5", "PC-6", "PC-7", "PC-8"]);
    // PC-6: three half hours, on the edge of 1 and 2 whole hours, which the
    // page's sum of exact halves meets exactly.
    await sessions("PC", "PC-6", 3, 30 * MINUTE);
    // PC-7: 360 sessions of 15 minutes and half a second, an hour apart:
    // 90.05 h, which the page's sum puts below.
    await sessions("PC", "PC-7", 360, 15 * MINUTE + 500, HOUR);
    let pc7 = 0;
    for (let i = 0; i < 360; i += 1) pc7 += (15 * MINUTE + 500) / HOUR;
    expect(shownUsage(pc7)).not.toEqual(shownUsage(90.05));
    // PS5's PC-1 shares its name with a PC seat: a seat is its category and
    // name together.
    await configure("PS5", ["PS5-1", "PC-1"]);
    await sessions("PS5", "PC-1", 2, HOUR);
    for (const [category, seat, count, minutes] of seats) {
      await sessions(category, seat, count, minutes * MINUTE);
      // The fixture shows the fault it guards: a shown figure of the float
      // sum differs from the exact total's.
      let hours = 0;
      for (let i = 0; i < count; i += 1) hours += (minutes * MINUTE) / HOUR;
      expect(shownUsage(hours)).not.toEqual(shownUsage((count * minutes * MINUTE) / HOUR));
    }
    // PC-5: a session of thousands of years, 1,500 of 1.2 s and one of 1 ms,
    // then the long one stored back to front. Its total is just above half an
    // hour; the page's running sum loses bits to the long ones and ends below.
    const far = ["1970-01-01T00:00:00.000Z", "9000-12-31T23:59:59.999Z"] as const;
    await insertHistoryRow(db, { seat_name: "PC-5", start_time: far[0], end_time: far[1] });
    await sessions("PC", "PC-5", 1500, 1200);
    const blink = { start_time: "2025-03-01T00:00:00.000Z", end_time: "2025-03-01T00:00:00.001Z" };
    await insertHistoryRow(db, { seat_name: "PC-5", ...blink });
    await insertHistoryRow(db, { seat_name: "PC-5", start_time: far[1], end_time: far[0] });
    const farHours = (Date.parse(far[1]) - Date.parse(far[0])) / HOUR;
    let pc5 = farHours;
    for (let i = 0; i < 1500; i += 1) pc5 += 1200 / HOUR;
    pc5 += 1 / HOUR;
    expect(shownUsage(pc5 - farHours)).not.toEqual(shownUsage((1500 * 1200 + 1) / HOUR));
    // PC-8: 30 sessions of a minute, then the long one both ways. The page's
    // order lands on 0.5 h exactly; summed in another order it stays below.
    await sessions("PC", "PC-8", 30, MINUTE);
    await insertHistoryRow(db, { seat_name: "PC-8", start_time: far[0], end_time: far[1] });
    await insertHistoryRow(db, { seat_name: "PC-8", start_time: far[1], end_time: far[0] });
    let pc8 = 0;
    for (let i = 0; i < 30; i += 1) pc8 += MINUTE / HOUR;
    expect(shownUsage(pc8 + farHours - farHours)).not.toEqual(
      shownUsage(farHours - farHours + pc8),
    );
    // Serviced 90 days ago: PC-1's usage score alone decides high or medium.
    await db.execute(
      "INSERT INTO device_maintenance (id, category, seat_name, last_maintenance_date) " +
        "VALUES ('m', 'PC', 'PC-1', $1)",
      [new Date(NOW.getTime() - 90 * 86_400_000).toISOString()],
    );
    const predictions = await expectSameAsEveryRow();
    expect(predictions.predictions.map((p) => [p.seatName, p.riskLevel, p.reasoning])).toEqual([
      ["PC-1", "high", "High usage (500h) with 0 reported issues. Last serviced 90 days ago."],
      [
        "PC-2",
        "medium",
        "Moderate usage (200h) with 600 sessions. Consider preventive maintenance.",
      ],
      [
        "PC-5",
        "medium",
        "Moderate usage (0h) with 1503 sessions. Consider preventive maintenance.",
      ],
      [
        "PC-7",
        "medium",
        "Moderate usage (90h) with 360 sessions. Consider preventive maintenance.",
      ],
      ["PC-3", "low", "Normal usage (0h). Device health appears stable."],
      ["PC-4", "low", "Normal usage (0h). Device health appears stable."],
      ["PC-6", "low", "Normal usage (2h). Device health appears stable."],
      ["PC-8", "low", "Normal usage (1h). Device health appears stable."],
      ["PS5-1", "low", "Normal usage (0h). Device health appears stable."],
      ["PC-1", "low", "Normal usage (2h). Device health appears stable."],
    ]);
    expect(predictions.predictions.map((p) => p.metrics.usageHours)).toEqual([
      500, 200, 0.5, 90, 0.5, 0.2, 1.5, 0.5, 0.5, 2,
    ]);
  });

  it("sums lengths of thousands of years beyond what SQL's integers hold", async () => {
    await configure("PC", ["PC-1"]);
    await db.execute(
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 40000 - 1) " +
        "INSERT INTO booking_history (id, booking_id, category, seat_number, seat_name, " +
        "customer_name, start_time, end_time, price, status, booking_type, payment_status, " +
        "created_at) SELECT 'far-' || i, 'b', 'PC', 1, 'PC-1', 'Asha', " +
        "'1970-01-01T00:00:00.000Z', '9999-12-31T23:59:59.999Z', '100', 'completed', '[]', " +
        "'paid', '2025-01-01' FROM n",
    );
    expect((await expectSameAsEveryRow()).predictions[0]?.metrics.totalSessions).toBe(40000);
  });
});

describe("seat usage of a history whose columns take any value", () => {
  beforeAll(async () => {
    // As a database from elsewhere may hold it: loose columns without a type,
    // so keys and times can be numbers, NULL or bytes, and none of the
    // page's indexes.
    await db.execute("DROP TABLE booking_history");
    await db.execute(
      "CREATE TABLE booking_history (id, booking_id, category, seat_number, seat_name, " +
        "customer_name, whatsapp_number, group_id, start_time, end_time, price, status, " +
        "booking_type, payment_status, food_orders, created_at, archived_at)",
    );
  });

  it("keys rows by their values as text and reads number times as now", async () => {
    await configure("PC", ["5", "1.5", "null", "PC-1"]);
    await configure("null", ["PC-1"]);
    await configure("7", ["PC-1"]);
    const rows: [SqlValue, SqlValue, SqlValue, SqlValue][] = [
      ["PC", 5, "2025-01-01T10:00:00.000Z", "2025-01-01T12:00:00.000Z"],
      ["PC", "5", "2025-01-02T10:00:00.000Z", "2025-01-02T11:30:00.000Z"],
      ["PC", 1.5, "2025-01-03T10:00:00.000Z", "2025-01-03T11:00:00.000Z"],
      ["PC", null, "2025-01-04T10:00:00.000Z", "2025-01-04T11:00:00.000Z"],
      [null, "PC-1", "2025-01-05T10:00:00.000Z", "2025-01-05T19:00:00.000Z"],
      [7, "PC-1", "2025-01-06T10:00:00.000Z", "2025-01-06T10:45:00.000Z"],
      ["PC", "PC-1", "2025-01-07T10:00:00.000Z", "2025-01-07T13:00:00.000Z"],
      ["PC", "PC-1", 1_736_244_000_000, "2025-11-04T10:00:00.000Z"],
      ["PC", "PC-1", "2025-11-01T10:00:00.000Z", 20_250_101],
      ["PC", "PC-1", null, "2025-11-04T16:20:00.000Z"],
      ["PC", "PC-1", "2025-11-04T14:20:00.000Z", null],
    ];
    for (const [i, [category, seat, start, end]] of rows.entries()) {
      await db.execute(
        "INSERT INTO booking_history (id, category, seat_name, start_time, end_time) " +
          "VALUES ($1, $2, $3, $4, $5)",
        [`loose-${i}`, category, seat, start, end],
      );
    }
    await db.execute(
      "INSERT INTO booking_history (id, category, seat_name, start_time, end_time) " +
        "VALUES ('bytes', 'PC', CAST('PC-1' AS BLOB), '2025-01-08T10:00:00.000Z', " +
        "'2025-01-08T20:00:00.000Z'), ('time-bytes', 'PC', 'PC-1', " +
        "CAST('2025-01-09T10:00:00.000Z' AS BLOB), '2025-01-09T20:00:00.000Z')",
    );
    const predictions = await expectSameAsEveryRow();
    const sessionsOf = (category: string, seat: string) =>
      predictions.predictions.find((p) => p.category === category && p.seatName === seat)?.metrics
        .totalSessions;
    expect(sessionsOf("PC", "5")).toBe(2);
    expect(sessionsOf("null", "PC-1")).toBe(1);
    expect(sessionsOf("7", "PC-1")).toBe(1);
  });
});
