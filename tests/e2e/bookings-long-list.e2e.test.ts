import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import { seedCategory } from "./harness/seed";
import { mainList, openDashboard, seedBooking } from "./bookings-fixtures";

// A long bookings list renders only the entries near the screen. Every entry
// must still be reached by scrolling the page, once and in the list's order,
// in both layouts; the search finds one far down, and one far down can be
// selected. A screen reader is told each drawn entry's place among all, an
// entry's focused button stays drawn and focused while the wheel takes the
// list away, and an entry's or a booking's menu opened by a key puts the
// focus on its first item, the first time as every time.

const e2e = createE2ESession({ mode: "desktop" });
const COMPLETED = 80;
const GROUP = "GRP-LONG";
/** Entry keys in the list's order: the running group, then the rest, latest first. */
const expectedKeys: string[] = [GROUP];
/** The running group's first booking. */
let groupBooking = "";

const pad = (n: number) => String(n).padStart(2, "0");

beforeAll(async () => {
  await seedCategory(e2e.driver, "PC", 60);
  for (const seat of [1, 2, 3]) {
    const id = await seedBooking(e2e, {
      seat,
      customer: "Ravi",
      from: "2026-12-15T09:00",
      to: "2026-12-15T12:00",
      groupId: GROUP,
      groupCode: GROUP,
    });
    groupBooking ||= id;
  }
  // Guest-0 starts latest (09:50 on the 15th), each next one an hour earlier.
  for (let i = 0; i < COMPLETED; i += 1) {
    const start = new Date(Date.UTC(2026, 11, 15, 9, 50) - i * 3_600_000);
    const wall = (d: Date) =>
      `${d.getUTCFullYear()}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())}T${pad(d.getUTCHours())}:${pad(d.getUTCMinutes())}`;
    const id = await seedBooking(e2e, {
      seat: 4 + (i % 50),
      customer: `Guest-${i}`,
      from: wall(start),
      to: wall(new Date(start.getTime() + 30 * 60_000)),
      status: "completed",
    });
    expectedKeys.push(id);
  }
  await openDashboard(e2e, "2026-12-15T10:00");
});

/** Whether an entry of the list (or the gap below one) is drawn across the middle of the page. */
function entryAtMiddle(page: Page): Promise<boolean> {
  return page.locator("main").evaluate((main) => {
    const box = main.getBoundingClientRect();
    const list = main.querySelector("[data-tour='booking-table']")!.getBoundingClientRect();
    const hit = document.elementFromPoint(list.left + list.width / 2, box.top + box.height / 2);
    return !!hit?.closest('[data-testid="booking-entries"] > [data-index]');
  });
}

/** Scrolls the page from the top to the bottom, noting the entries as they come. */
async function entriesWhileScrolling(page: Page, prefix: string): Promise<string[]> {
  const main = page.locator("main");
  await main.evaluate((el) => el.scrollTo({ top: 0 }));
  const seen: string[] = [];
  const drawnKeys = () =>
    mainList(page)
      .locator(`[data-testid^="${prefix}"]`)
      .evaluateAll(
        (els, p) => els.map((el) => el.getAttribute("data-testid")!.slice(p.length)),
        prefix,
      );
  for (;;) {
    // A scroll is followed by a render, and a newly measured card by one more:
    // the entries are read once two frames in a row show the same ones.
    let keys = await drawnKeys();
    await expect
      .poll(async () => {
        await page.evaluate(
          () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))),
        );
        const again = await drawnKeys();
        const same = again.join() === keys.join();
        keys = again;
        return same;
      })
      .toBe(true);
    for (const key of keys) if (!seen.includes(key)) seen.push(key);
    const atEnd = await main.evaluate((el) => {
      const before = el.scrollTop;
      el.scrollBy({ top: el.clientHeight * 0.7 });
      return el.scrollTop === before;
    });
    if (atEnd) return seen;
    // The entries for the new position follow the scroll; the screen is never left blank.
    await expect.poll(() => entryAtMiddle(page)).toBe(true);
  }
}

describe("a long bookings list", () => {
  it.each([
    ["table", "button-table-view", "session-block-"],
    ["card", "button-card-view", "session-card-"],
  ])(
    "in the %s layout renders a screenful and reaches every entry by scrolling",
    async (_, button, prefix) => {
      const page = e2e.page;
      await page.getByTestId(button).click();
      await mainList(page).getByTestId(`${prefix}${GROUP}`).waitFor();
      const rendered = await mainList(page).locator(`[data-testid^="${prefix}"]`).count();
      expect(rendered).toBeGreaterThan(0);
      expect(rendered).toBeLessThan(40);

      expect(await entriesWhileScrolling(page, prefix)).toEqual(expectedKeys);
      // The last entry sits fully inside the scrolled page, its bottom near the list's end.
      const last = mainList(page).getByTestId(`${prefix}${expectedKeys.at(-1)}`);
      const box = (await last.boundingBox())!;
      const view = (await page.locator("main").boundingBox())!;
      expect(box.y).toBeGreaterThanOrEqual(view.y);
      expect(box.y + box.height).toBeLessThanOrEqual(view.y + view.height + 1);
    },
  );

  it("finds an entry far down by its customer and selects it", async () => {
    const page = e2e.page;
    await page.getByTestId("button-table-view").click();
    const far = expectedKeys[COMPLETED]!; // Guest-79
    await page.getByTestId("input-search-bookings").first().fill("Guest-79");
    await expect
      .poll(() => mainList(page).locator('[data-testid^="session-block-"]').count())
      .toBe(1);
    await mainList(page).getByTestId(`checkbox-booking-${far}`).click();
    await expect.poll(() => page.getByTestId("button-calculate").textContent()).toContain("(1)");

    // Back to the whole list: the selection holds on the entry at the bottom.
    await page.getByTestId("input-search-bookings").first().fill("");
    await page.locator("main").evaluate((el) => el.scrollTo({ top: el.scrollHeight }));
    await expect
      .poll(() => mainList(page).getByTestId(`checkbox-session-${far}`).getAttribute("data-state"))
      .toBe("checked");
  });
});

describe("a long bookings list read and driven from the keyboard", () => {
  const main = () => e2e.page.locator("main");
  const focused = () =>
    e2e.page.evaluate(() => {
      const at = document.activeElement;
      return at?.isConnected ? (at.getAttribute("data-testid") ?? at.textContent) : null;
    });

  it("is a list whose drawn entries tell their place among all of them", async () => {
    const page = e2e.page;
    await page.getByTestId("button-table-view").click();
    const list = mainList(page).getByTestId("booking-entries");
    expect(await list.getAttribute("role")).toBe("list");
    const drawnEntries = () =>
      list
        .locator(":scope > [data-index]")
        .evaluateAll((entries) =>
          entries.map((entry) => [
            entry.getAttribute("role"),
            entry.getAttribute("aria-setsize"),
            Number(entry.getAttribute("aria-posinset")),
            entry.querySelector("[data-testid^='session-block-']")!.getAttribute("data-testid"),
          ]),
        );
    for (const [top, last] of [
      [0, 2],
      [1e6, expectedKeys.length],
    ]) {
      await main().evaluate((el, y) => el.scrollTo({ top: y }), top);
      await expect
        .poll(async () => (await drawnEntries()).at(-1)?.[2])
        .toBeGreaterThanOrEqual(last!);
      const drawn = await drawnEntries();
      for (const [role, size, place, testId] of drawn) {
        expect([role, size]).toEqual(["listitem", String(expectedKeys.length)]);
        expect(testId).toBe(`session-block-${expectedKeys[(place as number) - 1]}`);
      }
    }
  });

  it("keeps an entry's focused menu button drawn and focused while the wheel scrolls far away", async () => {
    const page = e2e.page;
    await main().evaluate((el) => el.scrollTo({ top: 0 }));
    const button = `button-actions-session-${GROUP}`;
    await mainList(page).getByTestId(button).focus();
    const box = (await mainList(page).boundingBox())!;
    await page.mouse.move(box.x + box.width / 2, box.y + 100);
    for (let i = 0; i < 20; i += 1) await page.mouse.wheel(0, 1500);
    await expect.poll(() => main().evaluate((el) => el.scrollTop)).toBeGreaterThan(8000);
    await mainList(page)
      .getByTestId(`session-block-${expectedKeys.at(-1)}`)
      .waitFor();
    expect(await focused()).toBe(button);
  });

  it.each([
    ["an entry's", `button-actions-session-${GROUP}`, "Extend All"],
    ["a booking's", () => `button-actions-booking-${groupBooking}`, "Extend"],
  ])(
    "%s menu opened by a key focuses its first item, the first time and the next",
    async (_menu, trigger, first) => {
      const page = e2e.page;
      const testId = typeof trigger === "function" ? trigger() : trigger;
      // Far away and back: the entry is drawn anew, its menus never opened.
      await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
      await main().evaluate((el) => el.scrollTo({ top: el.scrollHeight }));
      await expect.poll(() => mainList(page).getByTestId(`session-block-${GROUP}`).count()).toBe(0);
      await main().evaluate((el) => el.scrollTo({ top: 0 }));
      await mainList(page).getByTestId(testId).focus();
      for (const key of ["Enter", "Enter", "ArrowDown"]) {
        await page.keyboard.press(key);
        await page.getByRole("menu").waitFor();
        await expect.poll(focused).toBe(first);
        await page.keyboard.press("Escape");
        await expect.poll(focused).toBe(testId);
      }
    },
  );
});
