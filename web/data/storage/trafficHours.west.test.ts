// Traffic counted by local hour in SQL must match the row-by-row count, over
// clock changes and on starts only the page can read.

import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import { insertHistoryRow, loosenHistoryTable } from "./historyFixtures";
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
