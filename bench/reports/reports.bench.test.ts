// Readers of the booking history over a year (20,000 archived bookings) and
// five years (100,000), in ms per call through the real bridge. Targets:
// under 250 ms per call at 20,000 rows and under 1 s at 100,000.
// Beside each figure: the SQL floor, the same statements the reader sent run
// straight in SQLite on the same file in the same run, and the ratio to it.
// Prints figures; it fails only when the storage itself fails.

import { afterAll, beforeAll, expect, it, vi } from "vitest";

import { storage } from "@/data/storage";
import { maintenanceFromEveryRow } from "@/data/storage/predictions";
import { openDriverDatabase } from "@/data/testing/driverDatabase";
import { recordingBridge, sqliteFloorMs } from "../sqlFloor";
import { medianOfRuns } from "./medianOfRuns";
import { day, seedHistory } from "./historySeed";

const RUNS = 5;
// REPORTS_BENCH_ONLY=getMaintenance (any part of a row's name) runs only those rows.
const ONLY = process.env.REPORTS_BENCH_ONLY ?? "";

beforeAll(() => {
  vi.spyOn(console, "info").mockImplementation(() => {});
});

afterAll(() => {
  vi.restoreAllMocks();
});

const measure = (operation: () => Promise<unknown>) => medianOfRuns(operation, RUNS);

const CALLS: [string, () => Promise<unknown>][] = [
  ["getReportsStats daily", () => storage.getReportsStats("daily")],
  ["getReportsStats weekly (7 days)", () => storage.getReportsStats("weekly", day(-6), day(0))],
  ["getReportsStats monthly (31 days)", () => storage.getReportsStats("monthly", day(-30), day(0))],
  [
    "getReportsStats weekly (a whole year)",
    () => storage.getReportsStats("weekly", day(-365), day(0)),
  ],
  [
    "getReportsHistory monthly (31 days)",
    () => storage.getReportsHistory("monthly", day(-30), day(0)),
  ],
  [
    "getReportsHistory weekly (a whole year)",
    () => storage.getReportsHistory("weekly", day(-365), day(0)),
  ],
  ["getBookingHistory", () => storage.getBookingHistory()],
  ["getRetentionMetrics", () => storage.getRetentionMetrics()],
  ["getAnalyticsUsage today", () => storage.getAnalyticsUsage("today")],
  ["getAnalyticsUsage week", () => storage.getAnalyticsUsage("week")],
  ["getAnalyticsUsage month", () => storage.getAnalyticsUsage("month")],
  ["getAnalyticsUsage all", () => storage.getAnalyticsUsage("all")],
  ["getTrafficPredictions", () => storage.getTrafficPredictions()],
  ["getMaintenancePredictions", () => storage.getMaintenancePredictions()],
  // The same predictions read row by row, as before SQL worked out the lengths.
  ["getMaintenancePredictions row by row", () => maintenanceFromEveryRow()],
];

async function bench(rows: number, days: number, targetMs: number) {
  const db = await openDriverDatabase();
  const recorder = recordingBridge(db.driver);
  try {
    const seeding = performance.now();
    await seedHistory((sql, values) => db.execute(sql, values), rows, days);
    const seeded = performance.now() - seeding;
    const [count] = await db.select("SELECT COUNT(*) AS n FROM booking_history");
    expect(count?.n).toBe(rows);
    const lines = [`${rows} history rows over ${days} days (seeded in ${seeded.toFixed(0)} ms):`];
    for (const [name, call] of CALLS.filter(([name]) => name.includes(ONLY))) {
      const { median, worst } = await measure(call);
      const floor = sqliteFloorMs(db.driver, await recorder.record(call), RUNS);
      const verdict = median < targetMs ? "met" : "NOT met";
      lines.push(
        `  ${name.padEnd(42)} median ${median.toFixed(1).padStart(7)} ms, ` +
          `worst ${worst.toFixed(1).padStart(7)} ms, SQL floor ${floor.toFixed(1).padStart(7)} ms ` +
          `(${floor > 0.05 ? `${(median / floor).toFixed(1)}x` : "below the shell's resolution"}), target < ${targetMs} ms: ${verdict}`,
      );
    }
    process.stdout.write(`\n${lines.join("\n")}\n\n`);
  } finally {
    await db.close();
  }
}

it("reads a year of archived bookings", () => bench(20_000, 365, 250));

it("reads five years of archived bookings", () => bench(100_000, 5 * 365, 1000));
