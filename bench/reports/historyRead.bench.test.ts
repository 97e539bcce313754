// The readers that map whole booking_history rows (the history page's list,
// its filtered list and the report rows of a year), at a year (20,000) and
// five years (100,000) of archived bookings, through the real bridge. Each
// line prints the median and worst of several calls, this process's CPU and
// the SQL driver's per call (steadier than wall time on a busy machine; the
// driver's is the bridge's reading and writing of the rows), the SQL floor (the
// statements the reader sent, run straight in the sqlite3 shell on the same
// file in the same run) and the ratio to it; the goal is 2x the floor. A last
// line per size gives the same statements through the bridge with no
// mapping, all at once, to split the transfer from the page's own work.
//   npx vitest run --config bench/reports/vitest.config.ts bench/reports/historyRead.bench.test.ts
// HISTORY_BENCH_ROWS=20000 runs one size only.

import { readFileSync } from "node:fs";

import { afterAll, beforeAll, expect, it, vi } from "vitest";

import { getDatabase } from "@/data/database";
import { storage } from "@/data/storage";
import { openDriverDatabase } from "@/data/testing/driverDatabase";
import { processCpuMs } from "../processCpu";
import { recordingBridge, sqliteFloorMs, type RecordedSelect } from "../sqlFloor";
import { day, seedHistory } from "./historySeed";

const RUNS = 7;
const GOAL_RATIO = 2;

beforeAll(() => {
  vi.spyOn(console, "info").mockImplementation(() => {});
});

afterAll(() => {
  vi.restoreAllMocks();
});

interface Figures {
  median: number;
  worst: number;
  cpu: number;
  driverCpu: number;
}

async function measure(operation: () => Promise<unknown>, driverPid?: number): Promise<Figures> {
  await operation(); // warm-up
  const times: number[] = [];
  const driverBefore = processCpuMs(driverPid);
  const cpuBefore = process.cpuUsage();
  for (let i = 0; i < RUNS; i += 1) {
    const started = performance.now();
    await operation();
    times.push(performance.now() - started);
  }
  const cpu = process.cpuUsage(cpuBefore);
  times.sort((a, b) => a - b);
  return {
    median: times[Math.floor(times.length / 2)]!,
    worst: times[times.length - 1]!,
    cpu: (cpu.user + cpu.system) / 1000 / RUNS,
    driverCpu: (processCpuMs(driverPid) - driverBefore) / RUNS,
  };
}

const CALLS: [string, () => Promise<unknown[]>][] = [
  ["getBookingHistory", () => storage.getBookingHistory()],
  ["getFilteredBookingHistory PC", () => storage.getFilteredBookingHistory({ category: "PC" })],
  [
    "getReportsHistory weekly (a whole year)",
    () => storage.getReportsHistory("weekly", day(-365), day(0)),
  ],
];

/**
 * The recorded selects sent again through the bridge all at once (the reader
 * asks for several chunks at a time), their columns left unmapped.
 */
async function unmapped(selects: RecordedSelect[]) {
  const db = await getDatabase();
  await Promise.all(
    selects.map(({ query, values, times }) =>
      times
        ? db.selectColumns!(query, values as never[], { times })
        : db.select(query, values as never[]),
    ),
  );
}

function format(name: string, f: Figures, floor: number, goal: boolean): string {
  const ratio = floor > 0.05 ? f.median / floor : Number.NaN;
  const verdict = goal
    ? `, goal <= ${GOAL_RATIO}x: ${ratio <= GOAL_RATIO ? "met" : "NOT met"}`
    : "";
  return (
    `  ${name.padEnd(42)} median ${f.median.toFixed(1).padStart(7)} ms, ` +
    `worst ${f.worst.toFixed(1).padStart(7)} ms, page cpu ${f.cpu.toFixed(1).padStart(7)} ms, ` +
    `driver cpu ${f.driverCpu.toFixed(1).padStart(6)} ms, ` +
    `SQL floor ${floor.toFixed(1).padStart(6)} ms (${ratio.toFixed(2)}x)${verdict}`
  );
}

async function bench(rows: number, days: number) {
  const db = await openDriverDatabase();
  const recorder = recordingBridge(db.driver);
  try {
    await seedHistory((sql, values) => db.execute(sql, values), rows, days);
    const lines = [`${rows} history rows over ${days} days, load average ${readLoad()}:`];
    for (const [name, call] of CALLS) {
      expect((await call()).length).toBeGreaterThan(0);
      const figures = await measure(call, db.driver.pid);
      const selects = await recorder.record(call);
      const floor = sqliteFloorMs(db.driver, selects, RUNS);
      lines.push(format(name, figures, floor, true));
      if (name === "getBookingHistory") {
        lines.push(
          format(
            "  the same selects at once, unmapped",
            await measure(() => unmapped(selects), db.driver.pid),
            floor,
            false,
          ),
        );
      }
    }
    process.stdout.write(`\n${lines.join("\n")}\n\n`);
  } finally {
    await db.close();
  }
}

function readLoad(): string {
  try {
    return readFileSync("/proc/loadavg", "utf8").split(" ")[0] ?? "?";
  } catch {
    return "?";
  }
}

const only = Number(process.env.HISTORY_BENCH_ROWS ?? 0);
const sizes: [number, number][] = [
  [20_000, 365],
  [100_000, 5 * 365],
];

for (const [rows, days] of sizes) {
  it.skipIf(only !== 0 && only !== rows)(`reads ${rows} archived bookings`, () =>
    bench(rows, days),
  );
}
