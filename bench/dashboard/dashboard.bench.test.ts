// The dashboard under load: 40 running sessions and 460 finished ones (500
// listed). Prints the script time of the status ticker's pass over the list
// (from the page's own "korvinel:status-sweep" measure, collected by an
// observer) and the time from pressing "Add Booking" to the dialog painted,
// beside its floor measured first in the same run: the same dialog opened
// over the same dashboard with no bookings. Also the document's element
// count with and without the bookings, and whether the list changed while
// the dialog opened (it must not). Where the floor's own time goes: the same
// empty-dashboard dialog again with the glass look's backdrop filters
// switched off (a diagnosis only: headless Chromium draws them in software).
// The page's clock stops when the page has handed the frame to the
// compositor; a Chromium trace of the same openings then gives when the
// compositor finished drawing that frame and its CPU time for it, which is
// where the backdrop filters cost (about the same per pixel whatever the
// blur radius, and the overlay's covers the whole window).

import { randomUUID } from "node:crypto";
import type { Page } from "playwright-core";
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
const BOOKINGS = 500;

const session = new E2ESession({ mode: "desktop" });
afterAll(() => session.stop());

async function seedBookings(): Promise<void> {
  const now = Date.now();
  const hour = 3_600_000;
  const insert =
    "INSERT INTO bookings (id, booking_code, category, seat_number, seat_name, customer_name, " +
    "start_time, end_time, price, status, booking_type, created_at) " +
    "VALUES ($1, $2, 'PC', $3, $4, $5, $6, $7, '70', $8, '[\"walk-in\"]', $9)";
  for (let i = 0; i < BOOKINGS; i += 1) {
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

function sorted(values: number[]): number[] {
  return [...values].sort((a, b) => a - b);
}
const median = (values: number[]) => sorted(values)[Math.floor(values.length / 2)] ?? NaN;
const worst = (values: number[]) => sorted(values).at(-1) ?? NaN;
const list = (values: number[]) => values.map((v) => v.toFixed(1)).join(", ");

interface Opening {
  /** Press to the frame after the dialog is in the document. */
  ms: number;
  /** Changes to the bookings list meanwhile, the countdowns' own text aside. */
  listChanges: number;
}

/** Opens the dialog RUNS times (after one warm-up), closing it in between. */
async function openDialog(page: Page): Promise<Opening[]> {
  const openings: Opening[] = [];
  for (let run = 0; run <= RUNS; run += 1) {
    const opening = await page.evaluate(
      () =>
        new Promise<Opening>((resolve) => {
          const button = document.querySelector<HTMLButtonElement>(
            '[data-testid="button-add-booking"]',
          );
          if (!button) throw new Error("no Add Booking button");
          let listChanges = 0;
          const watched = document.querySelector('[data-testid="booking-list"]');
          const observer = new MutationObserver((records) => {
            for (const record of records) {
              const node = record.target;
              const element = node instanceof Element ? node : node.parentElement;
              if (!element?.closest('[data-testid="timer-display"]')) listChanges += 1;
            }
          });
          if (watched) {
            observer.observe(watched, {
              subtree: true,
              childList: true,
              attributes: true,
              characterData: true,
            });
          }
          performance.mark("add-booking-press");
          const started = performance.now();
          button.click();
          const poll = () => {
            if (document.querySelector('[data-testid="dialog-add-booking"]')) {
              // The frame after the dialog is in the document: the page has
              // handed it to the compositor (which then draws it, see below).
              performance.mark("add-booking-frame");
              requestAnimationFrame(() => {
                observer.disconnect();
                resolve({ ms: performance.now() - started, listChanges });
              });
            } else {
              requestAnimationFrame(poll);
            }
          };
          poll();
        }),
    );
    if (run > 0) openings.push(opening);
    await page.keyboard.press("Escape");
    await page.getByTestId("dialog-add-booking").waitFor({ state: "detached" });
  }
  return openings;
}

interface Drawn {
  /** Press to the end of the compositor's draw of the first frame with the dialog. */
  drawnMs: number[];
  /** The compositor's CPU time for that frame. */
  frameCpuMs: number[];
}

/**
 * The openings again under a Chromium trace: when the compositor finished
 * drawing the first frame that holds the dialog, and its CPU time for it.
 * The page's own clock cannot see this part: in a software compositor the
 * glass look's backdrop filters are drawn there, pixel by pixel.
 */
async function traceOpenings(page: Page): Promise<Drawn> {
  const browser = page.context().browser();
  if (!browser) throw new Error("no browser to trace");
  await browser.startTracing(page, { categories: ["viz", "blink.user_timing"] });
  await openDialog(page);
  const trace = JSON.parse((await browser.stopTracing()).toString()) as {
    traceEvents: { name: string; ph: string; ts: number; dur?: number; tdur?: number }[];
  };
  const events = trace.traceEvents;
  const at = (name: string) =>
    events
      .filter((e) => e.name === name)
      .map((e) => e.ts)
      .sort((a, b) => a - b);
  const presses = at("add-booking-press");
  const frames = at("add-booking-frame");
  const draws = events
    .filter((e) => e.ph === "X" && e.name === "Display::DrawAndSwap")
    .sort((a, b) => a.ts - b.ts);
  const drawn: Drawn = { drawnMs: [], frameCpuMs: [] };
  presses.forEach((press, i) => {
    const frame = frames.find((f) => f >= press);
    const draw = frame === undefined ? undefined : draws.find((d) => d.ts >= frame);
    if (i === 0 || !draw) return; // the warm-up
    drawn.drawnMs.push((draw.ts + (draw.dur ?? 0) - press) / 1000);
    drawn.frameCpuMs.push((draw.tdur ?? draw.dur ?? 0) / 1000);
  });
  return drawn;
}

const elementCount = (page: Page) => page.evaluate(() => document.getElementsByTagName("*").length);

it("status tick and add-booking dialog with 40 seats in use and 500 bookings", async () => {
  await session.start();
  const admin = await seedAdministrator(session.driver);
  await seedCategory(session.driver, "PC", 40);
  await seedPriceTier(session.driver, { category: "PC", duration: "1 hour", price: "70" });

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
  await page.getByTestId("text-availability-pc").filter({ hasText: /^40$/ }).waitFor();

  // The floor: the same dialog over the same dashboard without bookings.
  const emptyElements = await elementCount(page);
  const floor = (await openDialog(page)).map((o) => o.ms);
  const noBlur = await page.evaluateHandle(() => {
    const style = document.createElement("style");
    style.textContent =
      "* { backdrop-filter: none !important; -webkit-backdrop-filter: none !important; }";
    document.head.append(style);
    return style;
  });
  const floorNoBlur = (await openDialog(page)).map((o) => o.ms);
  const drawnNoBlur = await traceOpenings(page);
  await noBlur.evaluate((style) => style.remove());

  await seedBookings();
  await page.keyboard.press("Control+r");
  await page
    .getByTestId("tab-all-in-one")
    .filter({ hasText: `(${BOOKINGS})` })
    .waitFor();
  await page.getByTestId("text-availability-pc").filter({ hasText: /^0$/ }).waitFor();
  const fullElements = await elementCount(page);

  // Six ticks of 5 s over the 500 bookings.
  const sweepsBefore = await page.evaluate(
    () => (window as unknown as { __sweeps: number[] }).__sweeps.length,
  );
  await page.waitForFunction(
    (before) => (window as unknown as { __sweeps: number[] }).__sweeps.length >= before + 6,
    sweepsBefore,
    { timeout: 60_000, polling: 500 },
  );
  const sweeps = (
    await page.evaluate(() => (window as unknown as { __sweeps: number[] }).__sweeps)
  ).slice(sweepsBefore);

  const openings = await openDialog(page);
  const opens = openings.map((o) => o.ms);
  const listChanges = openings.reduce((sum, o) => sum + o.listChanges, 0);
  const drawnFull = await traceOpenings(page);

  const open = median(opens);
  const floorMedian = median(floor);
  const lines = [
    `dashboard with ${BOOKINGS} bookings (40 running):`,
    `  document elements: ${fullElements} (${emptyElements} without bookings)`,
    `  status tick: median ${median(sweeps).toFixed(2)} ms script time ` +
      `(ticks: ${sweeps.map((s) => s.toFixed(2)).join(", ")} ms), ` +
      `target < ${TICK_BUDGET_MS} ms: ${median(sweeps) < TICK_BUDGET_MS ? "met" : "NOT met"}`,
    `  add-booking dialog open: median ${open.toFixed(1)} ms, worst ${worst(opens).toFixed(1)} ms ` +
      `(runs: ${list(opens)}); floor, the same dialog without bookings: median ` +
      `${floorMedian.toFixed(1)} ms, worst ${worst(floor).toFixed(1)} ms (runs: ${list(floor)}); ` +
      `${(open / floorMedian).toFixed(2)}x the floor; target < ${OPEN_BUDGET_MS} ms: ` +
      `${open < OPEN_BUDGET_MS ? "met" : "NOT met"}`,
    `  the floor with backdrop filters off (diagnosis): median ${median(floorNoBlur).toFixed(1)} ms, ` +
      `worst ${worst(floorNoBlur).toFixed(1)} ms (runs: ${list(floorNoBlur)})`,
    `  changes to the bookings list while the dialog opened: ${listChanges} (over ${RUNS} openings)`,
    `  the first frame with the dialog drawn by the compositor (trace): median ` +
      `${median(drawnFull.drawnMs).toFixed(1)} ms after the press (runs: ${list(drawnFull.drawnMs)}), ` +
      `compositor CPU for that frame median ${median(drawnFull.frameCpuMs).toFixed(1)} ms; ` +
      `target < ${OPEN_BUDGET_MS} ms: ${median(drawnFull.drawnMs) < OPEN_BUDGET_MS ? "met" : "NOT met"}`,
    `  the same without bookings and with backdrop filters off (diagnosis): drawn median ` +
      `${median(drawnNoBlur.drawnMs).toFixed(1)} ms (runs: ${list(drawnNoBlur.drawnMs)}), ` +
      `compositor CPU median ${median(drawnNoBlur.frameCpuMs).toFixed(1)} ms`,
  ];
  process.stdout.write(`\n${lines.join("\n")}\n\n`);
  expect(sweeps.length).toBeGreaterThanOrEqual(6);
});
