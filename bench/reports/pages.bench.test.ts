// The reports, analytics and history pages in Chromium over the SQL driver,
// with a year (20,000) and five years (100,000) of archived bookings: the
// time from navigation (or from choosing the period) to the table or the
// charts drawn, and from pressing the CSV export to the file offered.
// Targets: under 1 s at 20,000 and under 2 s at 100,000. Beside each figure
// two floors from the same run on the same database: the storage readers the
// page calls for it, run in Node straight through the SQL driver (for the
// CSV, building the rows and the text from rows already read), and the
// statements they sent, run in the sqlite3 shell. Prints figures; fails only
// when a page does not get there. Build the page first (npx vite build, or
// make host), then:
//   npx vitest run --config bench/reports/vitest.config.ts bench/reports/pages.bench.test.ts

import type { Page } from "playwright-core";
import { afterEach, expect, it, vi } from "vitest";
import { resetDatabaseStateForTests } from "@/data/database";
import { storage } from "@/data/storage";
import { installHostBridge, removeHostBridge } from "@/data/testing/driverDatabase";
import type { SqlDriver as PageSqlDriver } from "@/data/testing/sqlDriver";
import { transactionsCsv } from "@/pages/reports/exportTransactionsCsv";
import { buildTransactionRows } from "@/pages/reports/transactionRows";
import type { SqlDriver } from "../../tests/e2e/harness/sql-driver";
import { E2ESession } from "../../tests/e2e/harness/e2e-session";
import { signIn, waitForSplashToEnd } from "../../tests/e2e/harness/screens";
import { executeSql, seedAdministrator } from "../../tests/e2e/harness/seed";
import { sqliteFloorMs, type RecordedSelect } from "../sqlFloor";
import { day, seedHistory } from "./historySeed";

const RUNS = 3;
let session: E2ESession | null = null;

afterEach(async () => {
  await session?.stop();
  session = null;
});

type Win = Window & { __t0?: number };

/** Milliseconds from the mark to the first animation frame in which `ready` holds. */
async function until(page: Page, ready: string): Promise<number> {
  const handle = await page.waitForFunction(
    `(() => { if (!(${ready})) return false; return performance.now() - window.__t0; })()`,
    undefined,
    { polling: "raf", timeout: 120_000 },
  );
  return (await handle.jsonValue()) as number;
}

const mark = (page: Page) => page.evaluate(() => ((window as Win).__t0 = performance.now()));

const REPORT_DRAWN =
  "document.querySelector('[data-testid=\"text-amount-total sessions\"]') && " +
  "!document.querySelector('[data-testid=\"row-transactions-loading\"]') && " +
  'document.querySelector(\'[data-testid^="row-transaction-"], [data-testid="text-no-transactions"]\')';

/** A fresh load of the dashboard: an empty query cache for the next measure. */
async function freshDashboard(page: Page) {
  await session!.goto("/");
  await page.getByTestId("page-dashboard").waitFor({ timeout: 60_000 });
}

async function navigate(page: Page, path: string, ready: string): Promise<number> {
  await page.evaluate((href) => {
    (window as Win).__t0 = performance.now();
    document.querySelector<HTMLAnchorElement>(`a[href="${href}"]`)!.click();
  }, path);
  return until(page, ready);
}

/** What the page reads (or computes) for a scenario, run in Node. */
type Floor = () => Promise<unknown>;
type Scenario = [string, (page: Page) => Promise<number>, Floor];

const allHistory = () => storage.getReportsHistory("weekly", day(-6 * 365), day(0));

const scenarios: Scenario[] = [
  [
    "Reports, daily",
    (page) => navigate(page, "/reports", REPORT_DRAWN),
    () => Promise.all([storage.getReportsStats("daily"), storage.getReportsHistory("daily")]),
  ],
  [
    "Reports, this month",
    async (page) => {
      await navigate(page, "/reports", REPORT_DRAWN);
      await page.getByTestId("tab-monthly").click();
      await until(page, REPORT_DRAWN);
      await mark(page);
      await page.getByTestId("input-select-month").fill(day(0).slice(0, 7));
      return until(
        page,
        `document.querySelector('[data-testid="button-clear-month"]') && ${REPORT_DRAWN}`,
      );
    },
    () => {
      const [from, to] = monthRange(day(0));
      return Promise.all([
        storage.getReportsStats("monthly", from, to),
        storage.getReportsHistory("monthly", from, to),
      ]);
    },
  ],
  [
    "Reports, weekly range over all history",
    async (page) => {
      await navigate(page, "/reports", REPORT_DRAWN);
      await page.getByTestId("tab-weekly").click();
      await page.getByTestId("input-start-date").fill(day(-6 * 365));
      await until(page, REPORT_DRAWN);
      await mark(page);
      await page.getByTestId("input-end-date").fill(day(0));
      return until(
        page,
        `document.querySelector('[data-testid="button-clear-date-range"]') && ${REPORT_DRAWN}`,
      );
    },
    () => Promise.all([storage.getReportsStats("weekly", day(-6 * 365), day(0)), allHistory()]),
  ],
  [
    "Analytics, today",
    (page) =>
      navigate(
        page,
        "/analytics",
        "document.querySelector('[data-testid=\"text-total-revenue\"]') && " +
          "document.querySelector('[data-testid=\"chart-hourly-activity\"] svg')",
      ),
    () => Promise.all([storage.getAnalyticsUsage("today"), storage.getTrafficPredictions()]),
  ],
  [
    "Analytics, All Time",
    async (page) => {
      await navigate(
        page,
        "/analytics",
        "document.querySelector('[data-testid=\"heading-analytics\"]')",
      );
      await page.getByTestId("select-timerange").click();
      await mark(page);
      await page.getByRole("option", { name: "All Time" }).click();
      return until(
        page,
        "document.querySelector('[data-testid=\"select-timerange\"]')?.textContent?.includes('All Time') && " +
          "document.querySelector('#hourly-activity-chart .recharts-bar-rectangle')",
      );
    },
    () => storage.getAnalyticsUsage("all"),
  ],
  [
    "History",
    (page) =>
      navigate(
        page,
        "/history",
        "document.querySelector('[data-testid^=\"accordion-customer-\"]')",
      ),
    () => storage.getBookingHistory(),
  ],
  [
    "CSV export, weekly range over all history",
    async (page) => {
      await navigate(page, "/reports", REPORT_DRAWN);
      await page.getByTestId("tab-weekly").click();
      await page.getByTestId("input-start-date").fill(day(-6 * 365));
      await page.getByTestId("input-end-date").fill(day(0));
      await until(
        page,
        `document.querySelector('[data-testid="button-clear-date-range"]') && ${REPORT_DRAWN}`,
      );
      const started = performance.now();
      await Promise.all([
        page.waitForEvent("download", { timeout: 120_000 }),
        page.getByTestId("button-export-excel").click(),
      ]);
      return performance.now() - started;
    },
    // Rows and CSV text from history read once up front: only page-side work.
    async () => transactionsCsv(buildTransactionRows(await csvHistory!)),
  ],
];

let csvHistory: ReturnType<typeof allHistory> | null = null;

/** The first and last day of the month of `date` (YYYY-MM-DD), as the page sends them. */
function monthRange(date: string): [string, string] {
  const [y, m] = date.split("-").map(Number) as [number, number];
  const last = new Date(y, m, 0).getDate();
  const month = `${y}-${String(m).padStart(2, "0")}`;
  return [`${month}-01`, `${month}-${String(last).padStart(2, "0")}`];
}

/**
 * The floors of one scenario: ms per run of its readers in Node through
 * `driver`, and of the selects they sent in the sqlite3 shell.
 */
async function floors(driver: SqlDriver, floor: Floor) {
  let recorded: RecordedSelect[] | null = null;
  installHostBridge({
    invoke(cmd, args = {}) {
      if (recorded && cmd === "plugin:sql|select") {
        recorded.push({ query: String(args.query), values: (args.values as unknown[]) ?? [] });
      }
      return driver.call(cmd, args);
    },
  });
  resetDatabaseStateForTests();
  const quiet = vi.spyOn(console, "info").mockImplementation(() => {});
  try {
    csvHistory ??= allHistory();
    await csvHistory;
    const selects: RecordedSelect[] = [];
    recorded = selects;
    await floor(); // warm-up, recording what it sends
    recorded = null;
    const times: number[] = [];
    for (let i = 0; i < RUNS; i += 1) {
      const started = performance.now();
      await floor();
      times.push(performance.now() - started);
    }
    const sql = sqliteFloorMs({ dataDir: driver.dataDir } as PageSqlDriver, selects, RUNS);
    return { reader: median(times), sql };
  } finally {
    recorded = null;
    quiet.mockRestore();
    removeHostBridge();
    resetDatabaseStateForTests();
  }
}

const median = (values: number[]) =>
  [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

async function bench(rows: number, days: number, targetMs: number) {
  session = new E2ESession({ mode: "desktop" });
  await session.start();
  const admin = await seedAdministrator(session.driver);
  const seeding = performance.now();
  await seedHistory((sql, values) => executeSql(session!.driver, sql, values), rows, days);
  const seeded = performance.now() - seeding;
  const page = session.page;
  await session.goto("/");
  await waitForSplashToEnd(page);
  await signIn(page, admin.username, admin.password);
  await page.getByTestId("page-dashboard").waitFor({ timeout: 60_000 });

  const lines = [
    `${rows} archived bookings over ${days} days (seeded in ${seeded.toFixed(0)} ms):`,
  ];
  csvHistory = null;
  for (const [name, run, floor] of scenarios) {
    const times: number[] = [];
    for (let i = 0; i < RUNS; i += 1) {
      await freshDashboard(page);
      times.push(await run(page));
    }
    const m = median(times);
    const { reader, sql } = await floors(session.driver, floor);
    lines.push(
      `  ${name.padEnd(42)} median ${m.toFixed(0).padStart(6)} ms ` +
        `(runs ${times.map((t) => t.toFixed(0)).join(", ")}), ` +
        `floor: readers in Node ${reader.toFixed(0)} ms (${(m / reader).toFixed(1)}x), ` +
        `their SQL ${sql.toFixed(0)} ms; target < ${targetMs} ms: ` +
        (m < targetMs ? "met" : "NOT met"),
    );
    expect(times).toHaveLength(RUNS);
  }
  process.stdout.write(`\n${lines.join("\n")}\n\n`);
}

it("a year of archived bookings", () => bench(20_000, 365, 1000));

it("five years of archived bookings", () => bench(100_000, 5 * 365, 2000));
