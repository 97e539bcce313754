// The end-to-end harness's bridge with big replies: a select of the whole
// booking history sent by the page in Chromium (through the harness's host
// object) beside the same select sent straight to the SQL driver from the
// test process, in the same run. The page benchmarks measure through this
// bridge, so its cost above the driver is what they cannot tell from the
// page's own. Prints figures only. Build the page and the driver first:
//   npx vitest run --config bench/reports/vitest.config.ts bench/reports/harnessBridge.bench.test.ts

import { afterEach, expect, it } from "vitest";
import { E2ESession } from "../../tests/e2e/harness/e2e-session";
import { databaseAddress, executeSql, selectRows } from "../../tests/e2e/harness/seed";
import { seedHistory } from "./historySeed";

const RUNS = 5;
const QUERY = "SELECT * FROM booking_history";
let session: E2ESession | null = null;

afterEach(async () => {
  await session?.stop();
  session = null;
});

async function timed(operation: () => Promise<number>) {
  await operation(); // warm-up
  const times: number[] = [];
  let rows = 0;
  for (let i = 0; i < RUNS; i += 1) {
    const started = performance.now();
    rows = await operation();
    times.push(performance.now() - started);
  }
  times.sort((a, b) => a - b);
  return { median: times[Math.floor(RUNS / 2)]!, worst: times[RUNS - 1]!, rows };
}

async function bench(rows: number) {
  session = new E2ESession({ mode: "desktop" });
  await session.start();
  await seedHistory((sql, values) => executeSql(session!.driver, sql, values), rows, 365);
  const page = session.page;
  await session.goto("/");
  const floor = await timed(async () => (await selectRows(session!.driver, QUERY)).length);
  const harness = await timed(() =>
    page.evaluate(
      async ({ db, query }) => {
        const result = (await window.__KORVINEL_HOST__!.invoke("plugin:sql|select", {
          db,
          query,
          values: [],
        })) as unknown[];
        return result.length;
      },
      { db: databaseAddress, query: QUERY },
    ),
  );
  expect(harness.rows).toBe(rows);
  expect(floor.rows).toBe(rows);
  const ratio = harness.median / floor.median;
  process.stdout.write(
    `\n${rows} rows, "${QUERY}": page through the harness median ${harness.median.toFixed(0)} ms ` +
      `(worst ${harness.worst.toFixed(0)}), driver straight median ${floor.median.toFixed(0)} ms ` +
      `(worst ${floor.worst.toFixed(0)}), ${ratio.toFixed(1)}x\n\n`,
  );
}

it("a year of archived bookings", () => bench(20_000));

it("five years of archived bookings", () => bench(100_000));
