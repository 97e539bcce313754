// The reports cards summed in SQL must give exactly the figures of the
// row-by-row reading, on the rows the two could read differently: copies of
// one booking, odd keys, prices and food lines only the page can read, times
// outside the page's own form and rows on the edges of the period.

import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import { foodOrders, insertHistoryRow, loosenHistoryTable } from "./historyFixtures";
import { getReportsStats, reportsStatsFromEveryRow } from "./reports";
import { reportRange, type ReportRange } from "./reportsPeriod";
import { reportsStatsInSql } from "./reportsStats";

const db = openSuiteDatabase();

// A Monday morning, a little after local midnight.
const NOW = new Date(2025, 0, 13, 0, 30);
const MINUTE = 60_000;
const at = (ms: number) => new Date(ms).toISOString();
const local = (day: number, hour: number, minute = 0) =>
  new Date(2025, 0, day, hour, minute).getTime();

beforeAll(async () => {
  // Only Date is faked: unreadable times read as "now" in both readings.
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(NOW);
  // The history as a database from elsewhere may hold it: no NOT NULL and
  // no key, so missing ids, booking ids and times can be stored.
  await loosenHistoryTable(db);
});

afterAll(() => {
  vi.useRealTimers();
});

async function setColumn(id: string, column: string, valueSql: string) {
  await db.execute(`UPDATE booking_history SET ${column} = ${valueSql} WHERE id = $1`, [id]);
}

const week = reportRange("weekly", "2025-01-06", "2025-01-12", NOW);
const RANGES: [string, ReportRange][] = [
  ["today", reportRange("daily", null, null, NOW)],
  ["picked week", week],
  ["everything", { start: new Date(0), end: new Date(Date.UTC(2100, 0, 1)) }],
  ["nothing", { start: new Date(local(1, 0)), end: new Date(local(1, 1)) }],
];

async function expectSameFigures() {
  for (const [name, range] of RANGES) {
    const summed = await reportsStatsInSql(range);
    expect(summed, name).not.toBeNull();
    expect(summed, name).toEqual(await reportsStatsFromEveryRow(range));
  }
}

describe("reports cards summed in SQL", () => {
  it("match the row-by-row reading on odd rows", async () => {
    const inWeek = (i: number) => local(6 + (i % 7), (i * 5) % 24, i % 60);
    // Prices and food lines that SQL would read otherwise than the page.
    const prices = [
      "150",
      " 12",
      "12abc",
      "1e3",
      "",
      "0x10",
      "NaN",
      "Infinity",
      "-Infinity",
      "0.1",
      "+5",
      ".5",
      "1_000",
      "\u00a012\u00a0",
      "-0",
      "0b11",
    ];
    const foods = [
      foodOrders({ price: "20", quantity: 2 }),
      "[{",
      '{"price": 5, "quantity": 1}',
      foodOrders({ quantity: 3 }),
      foodOrders({ price: "10", quantity: "2" }),
      foodOrders({ price: "10", quantity: 0 }),
      JSON.stringify([{ price: "0.1", quantity: "abc" }, null, [1, 2], { price: " 7 " }]),
      "",
      "null",
      foodOrders({ price: 2.5, quantity: 1.5 }),
    ];
    for (let i = 0; i < 48; i += 1) {
      const start = inWeek(i);
      await insertHistoryRow(db, {
        id: `row-${i}`,
        booking_id: i % 9 === 8 ? `row-${i - 8}` : `b-${i}`,
        start_time: at(start),
        // Lengths with seconds and milliseconds, so the minutes are fractions.
        end_time: at(start + 30 * MINUTE + i * 1_001),
        price: prices[i % prices.length],
        food_orders: foods[i % foods.length],
      });
    }
    // Copies of one booking: the first in storage order counts, even when a
    // later copy differs; a copy outside the period does not hide one inside.
    const copy = { start_time: at(local(7, 10)), end_time: at(local(7, 11, 30)) };
    await insertHistoryRow(db, { ...copy, id: "c1", booking_id: "twice", price: "100" });
    await insertHistoryRow(db, { ...copy, id: "c2", booking_id: "twice", price: "900" });
    await insertHistoryRow(db, {
      id: "c3",
      booking_id: "moved",
      start_time: at(local(1, 10)),
      price: "700",
    });
    await insertHistoryRow(db, { ...copy, id: "c4", booking_id: "moved", price: "70" });
    // Keys made of the row's own id: an empty or missing booking id, a
    // missing id (read as "null"), and booking ids equal to those.
    await insertHistoryRow(db, { ...copy, id: "own", booking_id: "", price: "11" });
    await insertHistoryRow(db, { ...copy, id: "meets-own", booking_id: "own", price: "12" });
    await insertHistoryRow(db, { ...copy, id: "no-booking-id", price: "13" });
    await setColumn("no-booking-id", "booking_id", "NULL");
    await insertHistoryRow(db, { ...copy, id: "no-id-1", booking_id: "", price: "14" });
    await insertHistoryRow(db, { ...copy, id: "no-id-2", booking_id: "", price: "15" });
    await insertHistoryRow(db, { ...copy, id: "text-null", booking_id: "null", price: "16" });
    await setColumn("no-id-1", "id", "NULL");
    await setColumn("no-id-2", "id", "NULL");
    // A missing price and food lines.
    await insertHistoryRow(db, { ...copy, id: "no-price" });
    await setColumn("no-price", "price", "NULL");
    await setColumn("no-price", "food_orders", "NULL");
    // Times outside the page's own form, and a missing end (read as now).
    const odd = [
      ["engine-form", "2025-01-08 10:00:00", at(local(8, 11))],
      ["no-ms", at(local(8, 12)).replace(".000Z", "Z"), at(local(8, 13, 15))],
      ["bad-end", at(local(8, 14)), "later"],
      ["day-00-end", at(local(8, 15)), "2025-01-00T16:00:00.000Z"],
      ["hour-24-end", at(local(8, 16)), "2025-01-08T24:00:00.000Z"],
      ["before-1970-end", at(local(8, 17)), at(local(8, 18))],
      ["no-end", at(local(8, 18)), at(local(8, 19))],
      ["no-start", at(local(8, 19)), at(local(8, 20))],
    ] as const;
    for (const [id, start, end] of odd) {
      await insertHistoryRow(db, { id, start_time: start, end_time: end });
    }
    await setColumn("before-1970-end", "end_time", "'1969-12-31T23:00:00.000Z'");
    await setColumn("no-end", "end_time", "NULL");
    await setColumn("no-start", "start_time", "NULL");
    // On the edges: local midnight starting the week and today, the last
    // millisecond of the week, one after it, and now.
    const edges = [
      ["week-first", week.start.getTime()],
      ["week-last", week.end.getTime()],
      ["after-week", week.end.getTime() + 1],
      ["before-week", week.start.getTime() - 1],
      ["today-first", local(13, 0)],
      ["now", NOW.getTime()],
      ["after-now", NOW.getTime() + 1],
    ] as const;
    for (const [id, start] of edges) {
      await insertHistoryRow(db, {
        id,
        start_time: at(start),
        end_time: at(start + 45 * MINUTE),
        price: "1",
      });
    }

    await expectSameFigures();
    const today = await getReportsStats("daily");
    expect(today.totalSessions).toBe(3); // local midnight (twice) and now
    const picked = await getReportsStats("weekly", "2025-01-06", "2025-01-12");
    expect(picked).toEqual(await reportsStatsFromEveryRow(week));
    expect(picked.totalSessions).toBeGreaterThan(50);
  });

  it("leaves a key that is not text to the row-by-row reading", async () => {
    await insertHistoryRow(db, { id: "blob", booking_id: "", start_time: at(local(9, 10)) });
    await setColumn("blob", "id", "x'0102'");
    expect(await reportsStatsInSql(week)).toBeNull();
    expect(await getReportsStats("weekly", "2025-01-06", "2025-01-12")).toEqual(
      await reportsStatsFromEveryRow(week),
    );
  });
});
