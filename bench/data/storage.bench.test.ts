// With 2,000 bookings in the table: createBooking (which reads the whole
// table for its overlap check) and the dashboard's reads (device configs plus
// all bookings), in ms per operation, through the real bridge.

import { afterAll, beforeAll, expect, it, vi } from "vitest";

import { storage } from "@/data/storage";
import { openDriverDatabase } from "@/data/testing/driverDatabase";

const BOOKINGS = 2000;
const DASHBOARD_TARGET_MS = 20;

let db: Awaited<ReturnType<typeof openDriverDatabase>>;

beforeAll(async () => {
  vi.spyOn(console, "info").mockImplementation(() => {});
  db = await openDriverDatabase();
  await storage.getAllDeviceConfigs();
  // Back-to-back hour-long sessions on 30 PC seats, with a food line each.
  await db.execute(
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $1 - 1) " +
      "INSERT INTO bookings (id, booking_code, category, seat_number, seat_name, customer_name, " +
      "start_time, end_time, price, status, booking_type, food_orders, created_at) " +
      "SELECT 'seed-' || i, 'BK-SEED' || i, 'PC', (i % 30) + 1, 'PC-' || ((i % 30) + 1), 'Customer ' || i, " +
      "strftime('%Y-%m-%dT%H:%M:%fZ', '2030-01-01', '+' || (i / 30) || ' hours'), " +
      "strftime('%Y-%m-%dT%H:%M:%fZ', '2030-01-01', '+' || (i / 30 + 1) || ' hours'), " +
      "'150', CASE i % 3 WHEN 0 THEN 'running' WHEN 1 THEN 'upcoming' ELSE 'expired' END, '[\"walk-in\"]', " +
      '\'[{"foodId":"f1","foodName":"Tea","price":"20","quantity":1}]\', ' +
      "strftime('%Y-%m-%dT%H:%M:%fZ', '2029-12-31', '+' || i || ' seconds') FROM n",
    [BOOKINGS],
  );
});

afterAll(async () => {
  await db?.close();
  vi.restoreAllMocks();
});

async function measure(runs: number, operation: (index: number) => Promise<unknown>) {
  const times: number[] = [];
  for (let i = 0; i < runs; i += 1) {
    const started = performance.now();
    await operation(i);
    times.push(performance.now() - started);
  }
  times.sort((a, b) => a - b);
  const mean = times.reduce((sum, t) => sum + t, 0) / times.length;
  const p95 = times[Math.min(times.length - 1, Math.floor(times.length * 0.95))] ?? mean;
  return { mean, p95 };
}

it("prints ms per operation with 2,000 bookings", async () => {
  const warm = await storage.getAllBookings();
  expect(warm).toHaveLength(BOOKINGS);

  const create = await measure(50, (i) =>
    storage.createBooking({
      category: "PS5",
      seatNumber: (i % 20) + 1,
      seatName: `PS5-${(i % 20) + 1}`,
      customerName: `Bench ${i}`,
      startTime: new Date(Date.UTC(2031, 0, 1, Math.floor(i / 20))),
      endTime: new Date(Date.UTC(2031, 0, 1, Math.floor(i / 20) + 1)),
      price: "150",
      status: "upcoming",
      bookingType: ["upcoming"],
    }),
  );
  const dashboard = await measure(30, () =>
    Promise.all([storage.getAllDeviceConfigs(), storage.getAllBookings()]),
  );

  const lines = [
    `bookings in table: ${BOOKINGS} (+${50} created)`,
    `createBooking (with overlap check): mean ${create.mean.toFixed(2)} ms, p95 ${create.p95.toFixed(2)} ms`,
    `dashboard reads (device configs + all bookings): mean ${dashboard.mean.toFixed(2)} ms, ` +
      `p95 ${dashboard.p95.toFixed(2)} ms, target < ${DASHBOARD_TARGET_MS} ms: ` +
      (dashboard.mean < DASHBOARD_TARGET_MS ? "met" : "NOT met"),
  ];
  process.stdout.write(`\n${lines.join("\n")}\n\n`);
});
