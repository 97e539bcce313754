// The settings page over 20 categories (PC, PS5 and 18 custom ones) of 30
// seats, each with 4 price tiers and one happy-hour window. Prints the time
// from pressing the sidebar link to every category card shown, from a seat
// switch's click to the frame that shows it flipped, and of one full save
// ("Save Changes" to its toast).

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

const RUNS = 5;
const CATEGORIES = [
  "PC",
  "PS5",
  ...Array.from({ length: 18 }, (_, i) => `Bay ${String.fromCharCode(65 + i)}`),
];

const session = new E2ESession({ mode: "desktop" });
afterAll(() => session.stop());

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)] ?? NaN;
}
const list = (values: number[]) => values.map((v) => v.toFixed(1)).join(", ");

async function seed(): Promise<{ username: string; password: string }> {
  const admin = await seedAdministrator(session.driver);
  for (const category of CATEGORIES) {
    await seedCategory(session.driver, category, 30);
    for (const [duration, price] of [
      ["30 mins", "40"],
      ["1 hour", "70"],
      ["2 hours", "130"],
      ["3 hours", "180"],
    ]) {
      await seedPriceTier(session.driver, { category, duration: duration!, price: price! });
    }
    await executeSql(
      session.driver,
      "INSERT INTO happy_hours_configs (id, category, start_time, end_time, enabled) VALUES ($1, $2, '14:00', '17:00', 1)",
      [randomUUID(), category],
    );
    await seedPriceTier(session.driver, {
      category,
      duration: "1 hour",
      price: "50",
      happyHours: true,
    });
  }
  return admin;
}

it("settings page with 20 categories of 30 seats", async () => {
  await session.start();
  const admin = await seed();
  const page = session.page;
  await session.goto("/");
  await waitForSplashToEnd(page);
  await signIn(page, admin.username, admin.password);
  await page.getByTestId("page-dashboard").waitFor();

  const cardIds = CATEGORIES.map((c) => `card-${c.toLowerCase().replace(/\s/g, "-")}`);
  const navigations: number[] = [];
  for (let run = 0; run < RUNS; run += 1) {
    await page.getByTestId("link-dashboard").click();
    await page.getByTestId("page-dashboard").waitFor();
    const ms = await page.evaluate(
      (ids) =>
        new Promise<number>((resolve) => {
          const link = document.querySelector<HTMLElement>('[data-testid="link-settings"]');
          if (!link) throw new Error("no settings link");
          const started = performance.now();
          link.click();
          const poll = () => {
            const shown = ids.every((id) =>
              document.querySelector(`[data-testid="${id}"] [data-testid$="-30"]`),
            );
            if (shown) requestAnimationFrame(() => resolve(performance.now() - started));
            else requestAnimationFrame(poll);
          };
          poll();
        }),
      cardIds,
    );
    navigations.push(ms);
  }
  console.log(
    `settings navigation to all ${CATEGORIES.length} cards (30 seats each) shown: ` +
      `median ${median(navigations).toFixed(1)} ms (runs: ${list(navigations)} ms)`,
  );

  const status = page.getByTestId("text-autosave-status");
  const idle = () => status.filter({ hasText: "All changes saved" }).waitFor({ timeout: 60_000 });
  const toggles: number[] = [];
  for (let run = 0; run < RUNS * 2; run += 1) {
    // Measured on an idle page: the previous click's automatic save has ended.
    await idle();
    await page.waitForTimeout(300);
    const ms = await page.evaluate(
      () =>
        new Promise<number>((resolve) => {
          const toggle = document.querySelector<HTMLElement>('[data-testid="switch-pc-7"]');
          if (!toggle) throw new Error("no seat switch");
          const before = toggle.getAttribute("data-state");
          const started = performance.now();
          toggle.click();
          const poll = () => {
            if (toggle.getAttribute("data-state") !== before) {
              requestAnimationFrame(() => resolve(performance.now() - started));
            } else requestAnimationFrame(poll);
          };
          poll();
        }),
    );
    toggles.push(ms);
  }
  console.log(
    `seat switch click to repaint: median ${median(toggles).toFixed(1)} ms (runs: ${list(toggles)} ms)`,
  );

  // Let the automatic saves of the switch clicks finish first.
  await idle();
  const saves: number[] = [];
  for (let run = 0; run < RUNS; run += 1) {
    const started = Date.now();
    await page.getByTestId("button-save-changes").click();
    await page.getByText("All configurations have been saved successfully!").first().waitFor();
    saves.push(Date.now() - started);
    await page.waitForTimeout(5500);
  }
  console.log(
    `full save of 20 categories ("Save Changes" to its toast): median ${median(saves).toFixed(0)} ms ` +
      `(runs: ${list(saves)} ms)`,
  );
  expect(saves).toHaveLength(RUNS);
});
