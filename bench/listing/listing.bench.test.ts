// One listing push over 40 seats, 500 bookings and 200 food items: the
// snapshot built from the database (ten reads through the real bridge) and
// posted to a fake directory on 127.0.0.1. It prints, per push, the wall
// time, the page side's CPU time (this process: what the page's one thread
// would spend) and the part of it spent building and encoding the snapshot.
// Target: under 50 ms of script time; a push runs every 5 s.
//
// The fake directory runs in this same process, and Node's HTTP client sends
// the body here, so "CPU per push" also holds receiving the snapshot (about
// 1 MB); in the web view the request leaves the page's thread, and the
// page's share is the build and the encoding lines.

import { afterAll, beforeAll, expect, it, vi } from "vitest";

import { openDriverDatabase } from "@/data/testing/driverDatabase";
import { buildListingSnapshot } from "@/sync/listingSnapshot";
import { listingDeps, type ListingDeps } from "@/sync/listingSources";
import { pushListing } from "@/sync/listingSync";
import { storage } from "@/data/storage";
import {
  FAKE_DIRECTORY_SECRET,
  startFakeDirectory,
  type FakeDirectory,
} from "../../tests/e2e/harness/fake-directory";

const SEATS_PER_CATEGORY = 20; // PC and PS5: 40 seats
const BOOKINGS = 500;
const FOOD_ITEMS = 200;
const PUSHES = 40;
const TARGET_MS = 50;

let db: Awaited<ReturnType<typeof openDriverDatabase>>;
let directory: FakeDirectory;
let deps: ListingDeps;

beforeAll(async () => {
  vi.spyOn(console, "info").mockImplementation(() => {});
  vi.spyOn(console, "log").mockImplementation(() => {});
  db = await openDriverDatabase();
  directory = await startFakeDirectory();
  const now = Date.now();
  for (const category of ["PC", "PS5"]) {
    const seats = Array.from({ length: SEATS_PER_CATEGORY }, (_, i) => `${category}-${i + 1}`);
    await db.execute(
      "INSERT INTO device_configs (id, category, count, seats) VALUES ($1, $2, $3, $4)",
      [`d-${category}`, category, SEATS_PER_CATEGORY, JSON.stringify(seats)],
    );
  }
  await db.execute(
    "INSERT INTO gaming_center_info (id, name, description, address, phone, hours) VALUES ('p1', 'Pixel Den', 'Games', 'MG Road', '1', '')",
  );
  // Sessions spread from yesterday to next week: some running now, most past or to come.
  await db.execute(
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $1 - 1) " +
      "INSERT INTO bookings (id, booking_code, category, seat_number, seat_name, customer_name, whatsapp_number, " +
      "start_time, end_time, price, status, booking_type, food_orders, created_at) " +
      "SELECT 'b-' || i, 'BK-' || i, CASE i % 2 WHEN 0 THEN 'PC' ELSE 'PS5' END, (i % 20) + 1, " +
      "CASE i % 2 WHEN 0 THEN 'PC-' ELSE 'PS5-' END || ((i % 20) + 1), 'Customer ' || i, '98450' || (10000 + i), " +
      "strftime('%Y-%m-%dT%H:%M:%fZ', $2 / 1000, 'unixepoch', printf('%+d minutes', (i - 100) * 20)), " +
      "strftime('%Y-%m-%dT%H:%M:%fZ', $2 / 1000, 'unixepoch', printf('%+d minutes', (i - 100) * 20 + 60)), " +
      "'150', CASE WHEN i < 95 THEN 'completed' WHEN i < 105 THEN 'running' ELSE 'upcoming' END, " +
      '\'["walk-in"]\', \'[{"foodId":"f1","foodName":"Tea","price":"20","quantity":1}]\', ' +
      "strftime('%Y-%m-%dT%H:%M:%fZ', '2026-01-01', '+' || i || ' seconds') FROM n",
    [BOOKINGS, now],
  );
  await db.execute(
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $1 - 1) " +
      "INSERT INTO food_items (id, name, price, cost_price, current_stock, min_stock_level, in_inventory, category, supplier) " +
      "SELECT 'f-' || i, 'Snack ' || i, '40', '25', 50, 5, 1, 'trackable', 'Supplier ' || (i % 7) FROM n",
    [FOOD_ITEMS],
  );
  await storage.updateDirectorySyncSettings({
    enabled: true,
    apiKey: "bench-key",
    serverUrl: directory.origin,
  });
  deps = listingDeps({
    config: { serverUrl: directory.origin, secret: FAKE_DIRECTORY_SECRET },
    isDesktop: () => true,
  });
});

afterAll(async () => {
  await directory?.close();
  await db?.close();
  vi.restoreAllMocks();
});

const cpuMs = () => {
  const { user, system } = process.cpuUsage();
  return (user + system) / 1000;
};

function summary(values: number[]) {
  const sorted = [...values].sort((a, b) => a - b);
  const mean = values.reduce((a, b) => a + b, 0) / values.length;
  return { mean, p95: sorted[Math.floor(sorted.length * 0.95)] ?? Number.NaN };
}

it("pushes the listing of a busy café", async () => {
  // Warm up the bridge and the code paths.
  for (let i = 0; i < 5; i += 1) expect((await pushListing(deps)).ok).toBe(true);

  const wall: number[] = [];
  const cpu: number[] = [];
  for (let i = 0; i < PUSHES; i += 1) {
    const c0 = cpuMs();
    const t0 = performance.now();
    const outcome = await pushListing(deps);
    wall.push(performance.now() - t0);
    cpu.push(cpuMs() - c0);
    expect(outcome.ok).toBe(true);
  }

  const build: number[] = [];
  const encode: number[] = [];
  let bytes = 0;
  for (let i = 0; i < PUSHES; i += 1) {
    const c0 = cpuMs();
    const snapshot = await buildListingSnapshot("", deps);
    const c1 = cpuMs();
    bytes = JSON.stringify(snapshot).length;
    build.push(c1 - c0);
    encode.push(cpuMs() - c1);
  }

  const w = summary(wall);
  const c = summary(cpu);
  const b = summary(build);
  const e = summary(encode);
  const lines = [
    `listing push: ${2 * SEATS_PER_CATEGORY} seats, ${BOOKINGS} bookings, ${FOOD_ITEMS} food items, ${PUSHES} pushes`,
    `  wall time per push       mean ${w.mean.toFixed(1)} ms   p95 ${w.p95.toFixed(1)} ms`,
    `  CPU per push (all)       mean ${c.mean.toFixed(1)} ms   p95 ${c.p95.toFixed(1)} ms   (with the fake's receiving)`,
    `  page: snapshot build     mean ${b.mean.toFixed(1)} ms   p95 ${b.p95.toFixed(1)} ms`,
    `  page: JSON encoding      mean ${e.mean.toFixed(1)} ms   p95 ${e.p95.toFixed(1)} ms`,
    `  page: build + encoding   mean ${(b.mean + e.mean).toFixed(1)} ms   (target < ${TARGET_MS} ms)`,
    `  snapshot size            ${(bytes / 1024).toFixed(0)} KiB`,
  ];
  process.stdout.write(`${lines.join("\n")}\n`);
});
