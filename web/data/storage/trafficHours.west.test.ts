// Traffic counted by local hour in SQL must match the row-by-row count, over
// clock changes and on starts only the page can read.

import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import { insertHistoryRow, loosenHistoryTable, type SessionRowFields } from "./historyFixtures";
import { withWriteBeforeSelect } from "../testing/writeBeforeSelect";
import { getTrafficPredictions, trafficFromEveryRow } from "./predictions";
import { trafficHoursInSql } from "./trafficHours";
import { ODD_TIME_TEXTS } from "../testing/oddTimeTexts";

const db = openSuiteDatabase();

const NOW = new Date(2025, 10, 4, 15, 20);
const HOUR = 3_600_000;

beforeAll(async () => {
  // Unreadable starts count in the hour of "now": the same now for both.
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(NOW);
  // A history that can hold a missing start.
  await loosenHistoryTable(db);
});

afterAll(() => {
  vi.useRealTimers();
});

describe("traffic counted in SQL", () => {
  it("matches the row-by-row count", async () => {
    expect(await trafficHoursInSql()).toEqual({ counts: new Array(24).fill(0), sessions: 0 });
    expect(await getTrafficPredictions()).toEqual(await trafficFromEveryRow());

    const statuses = ["completed", "expired", "running", "paused", "upcoming", "cancelled"];
    // Every 7 hours for most of a year, over both clock changes of 2025
    // west of UTC (9 March, 2 November).
    const first = Date.UTC(2025, 0, 1, 0, 30);
    for (let i = 0; i < 1000; i += 1) {
      const start = first + i * 7 * HOUR + (i % 60) * 60_000;
      await insertHistoryRow(db, {
        start_time: new Date(start).toISOString(),
        status: statuses[i % statuses.length],
      });
    }
    // Starts only the page reads, and a missing start.
    for (const start_time of ODD_TIME_TEXTS) {
      await insertHistoryRow(db, { start_time, end_time: "2025-06-01T12:00:00.000Z" });
    }
    const missing = await insertHistoryRow(db, { id: "no-start" });
    await db.execute("UPDATE booking_history SET start_time = NULL WHERE id = $1", [missing.id]);

    const counted = await trafficHoursInSql();
    const expected = await trafficFromEveryRow();
    expect(counted?.sessions).toBe(expected.summary.totalPredictedVisitors);
    expect(counted?.counts).toEqual(expected.predictions.map((p) => p.predictedVisitors));
    expect(await getTrafficPredictions()).toEqual(expected);
  });
});

describe("traffic counted in SQL while a row is archived", () => {
  // Rows written between the statements of the reading, just before the one
  // that counts: the counts are those of the table as that statement sees it.
  const countingStatement = (query: string) => query.includes("'hour' AS kind");
  const summer = (day: number, hour: number) => new Date(2025, 5, day, hour, 10).toISOString();
  const cases: [string, SessionRowFields][] = [
    // SQL would read the clock digits as UTC.
    ["a start with a zone offset", { start_time: "2025-06-03T09:15:00.000+05:30" }],
    ["a start that is no time", { start_time: "soon" }],
    // The offsets were worked out for June only; this start is in winter time.
    [
      "a start before the span of the others, across a clock change",
      { start_time: new Date(2025, 0, 15, 9, 40).toISOString() },
    ],
    [
      "a start after the span of the others, across a clock change",
      { start_time: new Date(2025, 11, 2, 23, 40).toISOString() },
    ],
  ];

  async function summerHistory() {
    await db.clear("booking_history");
    for (let day = 1; day <= 20; day += 1) {
      await insertHistoryRow(db, { start_time: summer(day, day % 24) });
    }
  }

  it.each(cases)("gives the row-by-row count with %s", async (_name, fields) => {
    await summerHistory();
    const { result, wrote } = await withWriteBeforeSelect(
      db,
      countingStatement,
      () => insertHistoryRow(db, { ...fields, end_time: "2026-01-01T00:00:00.000Z" }),
      () => trafficHoursInSql(),
    );
    expect(wrote).toBe(1);
    const expected = await trafficFromEveryRow();
    expect(result?.sessions).toBe(21);
    expect(result?.counts).toEqual(expected.predictions.map((p) => p.predictedVisitors));
  });

  it("ends, with the row-by-row predictions, when every reading meets a start outside its span", async () => {
    await summerHistory();
    // Each a winter further back than the span the reading before found.
    let winters = 0;
    const winterStart = () => {
      winters += 1;
      return insertHistoryRow(db, { start_time: new Date(2025 - winters, 0, 15, 9).toISOString() });
    };
    const { result, wrote } = await withWriteBeforeSelect(
      db,
      countingStatement,
      winterStart,
      () => getTrafficPredictions(),
      10,
    );
    expect(wrote).toBeGreaterThan(1);
    expect(wrote).toBeLessThan(10);
    expect(result).toEqual(await trafficFromEveryRow());
  });
});
