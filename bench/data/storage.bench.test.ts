// With 2,000 bookings in the table: createBooking (with its overlap check)
// and the dashboard's reads (device configs plus all bookings), in ms per
// operation, through the real bridge. Besides wall time it prints the CPU
// time the page side (this process) and the driver spent per operation,
// which stays meaningful when the machine is busy. The last lines set the
// read of all bookings as row objects, packed into one cell and rebuilt into
// rows from the bridge's column layout against each other (the dashboard
// itself maps its bookings straight from the columns, times as numbers).
// The dashboard line ends with its SQL floor: the statements its reads sent,
// run straight in SQLite on the same file in the same run, with the ratio of
// its median and mean to it; its reads are timed after a few untimed ones.

import { readFileSync } from "node:fs";

import { afterAll, beforeAll, expect, it, vi } from "vitest";

import { getDatabase } from "@/data/database";
import { selectAllPacked } from "@/data/packedSelect";
import { selectValues } from "@/data/selectValues";
import { storage } from "@/data/storage";
import { BOOKING_COLUMNS } from "@/data/storage/bookings";
import { openDriverDatabase } from "@/data/testing/driverDatabase";

import { processCpuMs } from "../processCpu";
import { recordingBridge, sqliteFloorMs } from "../sqlFloor";

const BOOKINGS = 2000;
const DASHBOARD_TARGET_MS = 20;
const DASHBOARD_GOAL_RATIO = 2;
// The dashboard reads again after every change; the first read after start
// is the one of these that pays for compiling the mappers.
const DASHBOARD_WARM_UP = 5;

let db: Awaited<ReturnType<typeof openDriverDatabase>>;
let recorder: ReturnType<typeof recordingBridge>;

beforeAll(async () => {
  vi.spyOn(console, "info").mockImplementation(() => {});
  db = await openDriverDatabase();
  recorder = recordingBridge(db.driver);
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

interface Figures {
  mean: number;
  median: number;
  p95: number;
  pageCpu: number;
  driverCpu: number;
}

/**
 * Times `runs` calls of `operation`. A read may first run `warmUp` times
 * untimed, so its figure, like the SQL floor's, is that of a warm program.
 */
async function measure(
  runs: number,
  operation: (index: number) => Promise<unknown>,
  warmUp = 0,
): Promise<Figures> {
  for (let i = 0; i < warmUp; i += 1) await operation(i);
  const times: number[] = [];
  const cpuBefore = process.cpuUsage();
  const driverBefore = processCpuMs(db.driver.pid);
  for (let i = 0; i < runs; i += 1) {
    const started = performance.now();
    await operation(i);
    times.push(performance.now() - started);
  }
  const cpu = process.cpuUsage(cpuBefore);
  const driverCpu = (processCpuMs(db.driver.pid) - driverBefore) / runs;
  times.sort((a, b) => a - b);
  const mean = times.reduce((sum, t) => sum + t, 0) / times.length;
  const median = times[Math.floor(times.length / 2)] ?? mean;
  const p95 = times[Math.min(times.length - 1, Math.floor(times.length * 0.95))] ?? mean;
  return { mean, median, p95, pageCpu: (cpu.user + cpu.system) / 1000 / runs, driverCpu };
}

function line(label: string, f: Figures, target?: number): string {
  const verdict =
    target === undefined ? "" : `, target < ${target} ms: ${f.mean < target ? "met" : "NOT met"}`;
  return (
    `${label}: mean ${f.mean.toFixed(2)} ms, median ${f.median.toFixed(2)} ms, p95 ${f.p95.toFixed(2)} ms ` +
    `(cpu: page ${f.pageCpu.toFixed(2)} ms, driver ${f.driverCpu.toFixed(2)} ms)${verdict}`
  );
}

it("prints ms per operation with 2,000 bookings", async () => {
  expect(await storage.getAllBookings()).toHaveLength(BOOKINGS);
  const connection = await getDatabase();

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
  const dashboardReads = () =>
    Promise.all([storage.getAllDeviceConfigs(), storage.getAllBookings()]);
  const dashboard = await measure(30, dashboardReads, DASHBOARD_WARM_UP);
  const dashboardFloor = sqliteFloorMs(db.driver, await recorder.record(dashboardReads), 30);
  const unpacked = await measure(30, () =>
    connection.select("SELECT * FROM bookings ORDER BY created_at DESC"),
  );
  const packed = await measure(30, () => selectAllPacked(connection, "bookings", BOOKING_COLUMNS));
  const plain = await measure(30, () =>
    connection.select(`SELECT ${BOOKING_COLUMNS.join(", ")} FROM bookings`),
  );
  const arrays = await measure(30, () =>
    selectValues(
      connection,
      `SELECT ${BOOKING_COLUMNS.join(", ")} FROM bookings ORDER BY rowid`,
      [],
      BOOKING_COLUMNS,
    ),
  );

  const lines = [
    `bookings in table: ${BOOKINGS} (+50 created); load average ${readLoad()}`,
    line("createBooking (with overlap check)", create),
    line("dashboard reads (device configs + all bookings)", dashboard, DASHBOARD_TARGET_MS) +
      `; SQL floor ${dashboardFloor.toFixed(2)} ms: median ${ratio(dashboard.median, dashboardFloor)}, ` +
      `mean ${ratio(dashboard.mean, dashboardFloor)} ` +
      `(goal <= ${DASHBOARD_GOAL_RATIO}x: ${dashboard.median <= DASHBOARD_GOAL_RATIO * dashboardFloor ? "met" : "NOT met"})`,
    line("for comparison, all bookings as one object per row, unmapped", unpacked),
    line("the bookings columns packed into one cell, unpacked but unmapped", packed),
    line("the same columns as one object per row, unmapped", plain),
    line("the same columns rebuilt into rows from the column layout, unmapped", arrays),
  ];
  process.stdout.write(`\n${lines.join("\n")}\n\n`);
});

function ratio(ms: number, floor: number): string {
  return `${(ms / floor).toFixed(1)}x`;
}

function readLoad(): string {
  try {
    return readFileSync("/proc/loadavg", "utf8").split(" ")[0] ?? "?";
  } catch {
    return "?";
  }
}
