// Readers of the booking history over a year (20,000 archived bookings) and
// five years (100,000), in ms per call through the real bridge. Targets:
// under 250 ms per call at 20,000 rows and under 1 s at 100,000.
// Prints figures; it fails only when the storage itself fails.

import { afterAll, beforeAll, expect, it, vi } from "vitest";

import { storage } from "@/data/storage";
import { openDriverDatabase } from "@/data/testing/driverDatabase";

const RUNS = 5;

beforeAll(() => {
  vi.spyOn(console, "info").mockImplementation(() => {});
});

afterAll(() => {
  vi.restoreAllMocks();
});

type Db = Awaited<ReturnType<typeof openDriverDatabase>>;

/**
 * `rows` history copies spread evenly over the `days` before now: 2% are a
 * second copy of the same booking, every tenth belongs to a group of two,
 * about 2,000 returning customers, one food line each.
 */
async function seedHistory(db: Db, rows: number, days: number) {
  await db.execute(
    "INSERT INTO device_configs (id, category, count, seats) VALUES " +
      "('pc', 'PC', 30, $1), ('ps5', 'PS5', 20, $2)",
    [
      JSON.stringify(Array.from({ length: 30 }, (_, i) => `PC-${i + 1}`)),
      JSON.stringify(Array.from({ length: 20 }, (_, i) => `PS5-${i + 1}`)),
    ],
  );
  const spanSeconds = days * 86400;
  await db.execute(
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $1 - 1), " +
      // s: seconds before now the session started (at least two hours ago); d: its length.
      "t(i, s, d) AS (SELECT i, CAST(7200 + ($2 * i) / $1 AS INTEGER), 3600 + (i % 4) * 1800 FROM n) " +
      "INSERT INTO booking_history (id, booking_id, booking_code, group_id, category, seat_number, " +
      "seat_name, customer_name, whatsapp_number, start_time, end_time, price, status, booking_type, " +
      "payment_method, payment_status, last_payment_action, food_orders, created_at, archived_at) " +
      "SELECT 'h-' || i, 'b-' || (CASE WHEN i % 50 = 49 THEN i - 1 ELSE i END), 'BK-' || i, " +
      "CASE WHEN i % 10 < 2 THEN 'GRP-' || (i / 10) ELSE NULL END, " +
      "CASE WHEN i % 5 = 0 THEN 'PS5' ELSE 'PC' END, (i % 20) + 1, " +
      "CASE WHEN i % 5 = 0 THEN 'PS5-' ELSE 'PC-' END || ((i % 20) + 1), " +
      "CASE WHEN i % 10 = 1 THEN 'Member 2' ELSE 'Customer ' || (i % 2000) END, " +
      "'98' || (i % 2000), " +
      "strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || s || ' seconds'), " +
      "strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || s || ' seconds', '+' || d || ' seconds'), " +
      "'150', 'completed', '[\"walk-in\"]', " +
      "CASE i % 4 WHEN 0 THEN 'cash' WHEN 1 THEN 'upi_online' WHEN 2 THEN 'card' ELSE 'split' END, " +
      "'paid', CASE WHEN i % 4 = 2 THEN '{\"cardAmount\":\"170.00\"}' ELSE 'null' END, " +
      '\'[{"foodId":"f1","foodName":"Tea","price":"20","quantity":1}]\', ' +
      "strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || (s + 60) || ' seconds'), " +
      "strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || s || ' seconds', '+' || (d + 60) || ' seconds') " +
      "FROM t",
    [rows, spanSeconds],
  );
}

function day(offset: number): string {
  const d = new Date();
  d.setDate(d.getDate() + offset);
  const two = (n: number) => String(n).padStart(2, "0");
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
}

async function measure(operation: () => Promise<unknown>) {
  await operation(); // warm-up
  const times: number[] = [];
  for (let i = 0; i < RUNS; i += 1) {
    const started = performance.now();
    await operation();
    times.push(performance.now() - started);
  }
  times.sort((a, b) => a - b);
  return { median: times[Math.floor(times.length / 2)]!, worst: times[times.length - 1]! };
}

const CALLS: [string, () => Promise<unknown>][] = [
  ["getReportsStats daily", () => storage.getReportsStats("daily")],
  ["getReportsStats weekly (7 days)", () => storage.getReportsStats("weekly", day(-6), day(0))],
  ["getReportsStats monthly (31 days)", () => storage.getReportsStats("monthly", day(-30), day(0))],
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
  ["getAnalyticsUsage all", () => storage.getAnalyticsUsage("all")],
  ["getTrafficPredictions", () => storage.getTrafficPredictions()],
  ["getMaintenancePredictions", () => storage.getMaintenancePredictions()],
];

async function bench(rows: number, days: number, targetMs: number) {
  const db = await openDriverDatabase();
  try {
    const seeding = performance.now();
    await seedHistory(db, rows, days);
    const seeded = performance.now() - seeding;
    const [count] = await db.select("SELECT COUNT(*) AS n FROM booking_history");
    expect(count?.n).toBe(rows);
    const lines = [`${rows} history rows over ${days} days (seeded in ${seeded.toFixed(0)} ms):`];
    for (const [name, call] of CALLS) {
      const { median, worst } = await measure(call);
      const verdict = median < targetMs ? "met" : "NOT met";
      lines.push(
        `  ${name.padEnd(42)} median ${median.toFixed(1).padStart(7)} ms, ` +
          `worst ${worst.toFixed(1).padStart(7)} ms, target < ${targetMs} ms: ${verdict}`,
      );
    }
    process.stdout.write(`\n${lines.join("\n")}\n\n`);
  } finally {
    await db.close();
  }
}

it("reads a year of archived bookings", () => bench(20_000, 365, 250));

it("reads five years of archived bookings", () => bench(100_000, 5 * 365, 1000));
