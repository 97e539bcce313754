// The dashboard under load: 40 running sessions and 460 finished ones (500
// listed). Prints the script time of the status ticker's pass over the list
// (from the page's own "korvinel:status-sweep" measure, collected by an
// observer) and the time from pressing "Add Booking" to the dialog painted.

import { randomUUID } from "node:crypto";
import { afterAll, expect, it } from "vitest";
import { E2ESession } from "../../tests/e2e/harness/e2e-session";
import { signIn, waitForSplashToEnd } from "../../tests/e2e/harness/screens";
import {
  executeSql,
  seedAdministrator,
  seedCategory,
  seedPriceTier,
} from "../../tests/e2e/harness/seed";

const TICK_BUDGET_MS = 5;
const OPEN_BUDGET_MS = 100;
const RUNS = 7;

const session = new E2ESession({ mode: "desktop" });
afterAll(() => session.stop());

async function seedBookings(): Promise<void> {
  const now = Date.now();
  const hour = 3_600_000;
  const insert =
    "INSERT INTO bookings (id, booking_code, category, seat_number, seat_name, customer_name, " +
    "start_time, end_time, price, status, booking_type, created_at) " +
    "VALUES ($1, $2, 'PC', $3, $4, $5, $6, $7, '70', $8, '[\"walk-in\"]', $9)";
  for (let i = 0; i < 500; i += 1) {
    const running = i < 40;
    const seat = (i % 40) + 1;
    const start = running ? now - hour / 2 : now - (i + 2) * hour;
    await executeSql(session.driver, insert, [
      randomUUID(),
      `BK-BENCH-${i}`,
      seat,
      `PC-${seat}`,
      `Customer ${i}`,
      new Date(start).toISOString(),
      new Date(start + (running ? 8 * hour : hour)).toISOString(),
      running ? "running" : "completed",
      new Date(start).toISOString(),
    ]);
  }
}

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)] ?? NaN;
}

const list = (values: number[]) => values.map((v) => v.toFixed(2)).join(", ");

it("status tick and add-booking dialog with 40 seats in use and 500 bookings", async () => {
  await session.start();
  const admin = await seedAdministrator(session.driver);
  await seedCategory(session.driver, "PC", 40);
  await seedPriceTier(session.driver, { category: "PC", duration: "1 hour", price: "70" });
  await seedBookings();

  const page = session.page;
  await page.addInitScript(() => {
    const sweeps: number[] = [];
    (window as unknown as { __sweeps: number[] }).__sweeps = sweeps;
    new PerformanceObserver((entries) => {
      for (const entry of entries.getEntries()) sweeps.push(entry.duration);
    }).observe({ type: "measure", buffered: true });
  });
  await session.goto("/");
  await waitForSplashToEnd(page);
  await signIn(page, admin.username, admin.password);
  await page.getByTestId("text-availability-pc").filter({ hasText: /^0$/ }).waitFor();

  // Six ticks of 5 s.
  await page.waitForFunction(
    () => (window as unknown as { __sweeps: number[] }).__sweeps.length >= 6,
    undefined,
    { timeout: 60_000, polling: 500 },
  );
  const sweeps = await page.evaluate(() => (window as unknown as { __sweeps: number[] }).__sweeps);
  console.log(
    `status tick over 500 bookings: median ${median(sweeps).toFixed(2)} ms script time ` +
      `(ticks: ${list(sweeps)} ms; target under ${TICK_BUDGET_MS} ms)`,
  );

  const opens: number[] = [];
  for (let run = 0; run < RUNS; run += 1) {
    const ms = await page.evaluate(
      () =>
        new Promise<number>((resolve) => {
          const button = document.querySelector<HTMLButtonElement>(
            '[data-testid="button-add-booking"]',
          );
          if (!button) throw new Error("no Add Booking button");
          const started = performance.now();
          button.click();
          const poll = () => {
            if (document.querySelector('[data-testid="dialog-add-booking"]')) {
              // The frame after the dialog is in the document: it has been painted.
              requestAnimationFrame(() => resolve(performance.now() - started));
            } else {
              requestAnimationFrame(poll);
            }
          };
          poll();
        }),
    );
    opens.push(ms);
    await page.keyboard.press("Escape");
    await page.getByTestId("dialog-add-booking").waitFor({ state: "detached" });
  }
  console.log(
    `add-booking dialog open: median ${median(opens).toFixed(1)} ms ` +
      `(runs: ${list(opens)} ms; target under ${OPEN_BUDGET_MS} ms)`,
  );
  expect(sweeps.length).toBeGreaterThanOrEqual(6);
});
