import type { Locator, Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import { scrollUntil, testIdTexts } from "./harness/screens";
import { executeSql, seedCategory } from "./harness/seed";
import { NOW, openPage, openSignedIn } from "./reports-fixtures";

// The food menu, the inventory table and the maintenance cards with more
// entries than fit on screen: only those near the screen are in the
// document, they lay out as the whole list would, scrolling brings the rest,
// and what the page counts or lists counts every entry. A screen reader is
// told how many entries there are in all and where each drawn one stands,
// and a focused entry stays drawn, and focused, while it is scrolled away.

const e2e = createE2ESession({ mode: "desktop" });
const COUNT = 300;
const SEATS = 60;
/** "Item 001" … "Item 300", listed by name; every tenth is low on stock. */
const item = (n: number) => `Item ${String(n).padStart(3, "0")}`;

beforeAll(async () => {
  await executeSql(
    e2e.driver,
    `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1)
     INSERT INTO food_items (id, name, price, cost_price, current_stock, min_stock_level,
       in_inventory, category)
     SELECT 'f-' || i, 'Item ' || printf('%03d', i), '50', '30',
       CASE WHEN i % 10 = 0 THEN 2 ELSE 40 END, 10, 1, 'trackable' FROM n`,
    [COUNT],
  );
  await seedCategory(e2e.driver, "PC", SEATS);
});

/** The drawn entries' places ([test id, attribute]), in document order. */
function places(entries: Locator, attribute: string): Promise<[string, string | null][]> {
  return entries.evaluateAll(
    (all, name) => all.map((el) => [el.getAttribute("data-testid")!, el.getAttribute(name)]),
    attribute,
  );
}

/** Resolves once the box has stood still for a few frames (PageDown scrolls smoothly). */
async function scrolledStill(box: Locator): Promise<void> {
  let last = -1;
  await expect
    .poll(async () => {
      const now = await box.evaluate(
        (el) =>
          new Promise<number>((done) =>
            requestAnimationFrame(() => requestAnimationFrame(() => done(el.scrollTop))),
          ),
      );
      const still = now === last;
      last = now;
      return still;
    })
    .toBe(true);
}

/** The test id of the focused element, when it is still in the document. */
const focusedTestId = (page: Page) =>
  page.evaluate(() => {
    const focused = document.activeElement;
    return focused?.isConnected ? focused.getAttribute("data-testid") : null;
  });

describe("food menu", () => {
  it("holds only the rows of cards near the screen, laid out as one grid, and scrolls to the last", async () => {
    const page = await openSignedIn(e2e, NOW);
    // Opened first after a start, so the menu draws its loading line before the grid.
    await e2e.goto("/food");
    await page.getByTestId("page-food").waitFor();
    const cards = page.locator("[data-testid^='card-food-']");
    await cards.first().waitFor();
    expect(await cards.count()).toBeLessThan(COUNT / 2);
    expect((await testIdTexts(page, "text-food-name-")).slice(0, 5)).toEqual(
      [1, 2, 3, 4, 5].map(item),
    );

    // At 1400 px the menu has four columns: the first four cards share a
    // row, the fifth starts the next in the first column, a gap below.
    const boxes = await cards.evaluateAll((all) =>
      all.slice(0, 5).map((el) => {
        const r = el.getBoundingClientRect();
        return { left: Math.round(r.left), top: Math.round(r.top), bottom: Math.round(r.bottom) };
      }),
    );
    expect(new Set(boxes.slice(0, 4).map((b) => b.top)).size).toBe(1);
    expect(new Set(boxes.slice(0, 4).map((b) => b.left)).size).toBe(4);
    expect(boxes[4]!.left).toBe(boxes[0]!.left);
    expect(boxes[4]!.top - boxes[0]!.bottom).toBe(16);

    const last = page.getByTestId("text-food-name-f-300");
    await scrollUntil(page, page.locator("main"), last);
    expect(await last.textContent()).toBe(item(COUNT));
    expect(await cards.count()).toBeLessThan(COUNT / 2);
  });

  it("is a list of every card, each drawn card telling its place in it", async () => {
    const page = e2e.page;
    const cards = page.locator("[data-testid^='card-food-']");
    expect(await page.getByRole("list").filter({ has: cards.first() }).count()).toBe(1);
    // Scrolled to the end by the case above.
    const drawn = await places(cards, "aria-posinset");
    expect(drawn.at(-1)).toEqual(["card-food-f-300", String(COUNT)]);
    for (const [testId, place] of drawn) expect(`card-food-f-${place}`).toBe(testId);
    const sizes = await cards.evaluateAll((all) =>
      all.map((el) => el.getAttribute("aria-setsize")),
    );
    expect(new Set(sizes)).toEqual(new Set([String(COUNT)]));
    expect(await cards.first().getAttribute("role")).toBe("listitem");
  });
});

describe("inventory", () => {
  it("holds only the rows near the screen, warns of every low item and scrolls to the last", async () => {
    const page = e2e.page;
    await page.locator("main").evaluate((box) => box.scrollTo(0, 0));
    await openPage(page, "/inventory", "page-inventory");
    const rows = page.locator("[data-testid^='row-inventory-']");
    await rows.first().waitFor();
    expect(await rows.count()).toBeLessThan(COUNT / 2);
    const alert = (await page.getByTestId("alert-low-stock").textContent()) ?? "";
    expect(alert).toContain(`${COUNT / 10} items below minimum quantity`);
    expect(alert).toContain(item(COUNT));
    expect(await page.locator("[data-testid^='reorder-item-']").count()).toBe(COUNT / 10);

    const last = page.getByTestId("row-inventory-f-300");
    await scrollUntil(page, page.locator("main"), last);
    expect(await last.getByTestId("text-available-quantity-f-300").textContent()).toBe("2");
    expect(await rows.count()).toBeLessThan(COUNT / 2);
  });

  it("tells its 301 rows, the header's counted, and each drawn row's place after a scroll", async () => {
    const page = e2e.page;
    const table = page.getByTestId("page-inventory").getByRole("table");
    expect(await table.getAttribute("aria-rowcount")).toBe(String(COUNT + 1));
    expect(await table.locator("thead tr").getAttribute("aria-rowindex")).toBe("1");
    const rows = page.locator("[data-testid^='row-inventory-']");
    for (const [top, first] of [
      [0, 2],
      [6000, 60],
    ] as const) {
      await page.locator("main").evaluate((box, y) => box.scrollTo(0, y), top);
      await expect
        .poll(async () => Number((await places(rows, "aria-rowindex"))[0]![1]))
        .toBeGreaterThanOrEqual(first);
      // Item n is the nth row below the header: its place is n + 1.
      for (const [testId, place] of await places(rows, "aria-rowindex")) {
        expect(`row-inventory-f-${Number(place) - 1}`).toBe(testId);
      }
    }
  });

  it("keeps a focused row's button drawn and focused while PageDown takes the table away", async () => {
    const page = e2e.page;
    const main = page.locator("main");
    await main.evaluate((box) => box.scrollTo(0, 0));
    await page.getByTestId("button-add-stock-f-2").focus();
    for (let i = 0; i < 10; i += 1) await page.keyboard.press("PageDown");
    await scrolledStill(main);
    // The numbers of the items whose rows are drawn, in order.
    const drawnItems = () =>
      page
        .locator("[data-testid^='row-inventory-']")
        .evaluateAll((all) => all.map((el) => Number(el.getAttribute("data-testid")!.slice(16))));
    // The rows on screen are far below it, and it is still drawn, where it was.
    await expect.poll(async () => (await drawnItems())[1]).toBeGreaterThan(60);
    expect(await focusedTestId(page)).toBe("button-add-stock-f-2");
    expect((await drawnItems())[0]).toBe(2);
    const above = await page
      .getByTestId("row-inventory-f-2")
      .evaluate(
        (row) =>
          row.getBoundingClientRect().bottom - row.closest("main")!.getBoundingClientRect().top,
      );
    expect(above).toBeLessThan(-2000);

    // Once the focus has gone to a row on screen, the first is let go.
    const drawn = await drawnItems();
    const onScreen = drawn[Math.floor(drawn.length / 2)]!;
    await page.getByTestId(`button-add-stock-f-${onScreen}`).focus();
    await expect.poll(() => page.getByTestId("row-inventory-f-2").count()).toBe(0);
    expect(await focusedTestId(page)).toBe(`button-add-stock-f-${onScreen}`);
  });
});

describe("maintenance", () => {
  it("holds only the cards near the box's view, counts every seat and scrolls to the last", async () => {
    const page = e2e.page;
    await page.locator("main").evaluate((box) => box.scrollTo(0, 0));
    await openPage(page, "/ai-maintenance", "page-ai-maintenance");
    const cards = page.locator("[data-testid^='card-device-']");
    await cards.first().waitFor();
    expect(await cards.count()).toBeLessThan(SEATS / 2);
    expect(await page.getByRole("tab", { name: `Healthy (${SEATS})` }).count()).toBe(1);

    const box = page.getByTestId("page-ai-maintenance").locator(".overflow-y-auto");
    const last = page.getByTestId(`card-device-PC-PC-${SEATS}`);
    await scrollUntil(page, box, last);
    expect(await last.count()).toBe(1);
    expect(await cards.count()).toBeLessThan(SEATS / 2);
  });

  it("is a list of every seat's card, each drawn card's box telling its place in it", async () => {
    const box = e2e.page.getByTestId("page-ai-maintenance").locator(".overflow-y-auto");
    // Scrolled to the last card by the case above.
    const items = box.getByRole("list").locator(":scope > [role='listitem']");
    const drawn = await items.evaluateAll((all) =>
      all.map((el) => [
        el.querySelector("[data-testid^='card-device-']")!.getAttribute("data-testid"),
        el.getAttribute("aria-posinset"),
        el.getAttribute("aria-setsize"),
      ]),
    );
    expect(drawn.at(-1)).toEqual([`card-device-PC-PC-${SEATS}`, String(SEATS), String(SEATS)]);
    for (const [testId, place] of drawn) expect(`card-device-PC-PC-${place}`).toBe(testId);
  });
});
