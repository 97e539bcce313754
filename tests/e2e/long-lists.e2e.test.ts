import { readFile } from "node:fs/promises";
import type { Locator } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { cafeTime } from "./harness/clock";
import { createE2ESession } from "./harness/e2e-session";
import { scrollUntil, testIdTexts } from "./harness/screens";
import { executeSql, seedHourlyExpenses } from "./harness/seed";
import { NOW, TODAY, openPage, openSignedIn, seedHistory } from "./reports-fixtures";

// The reports table, the booking history, the activity log and the expense
// ledger with more rows than fit on screen: only those near the screen are in
// the document, scrolling brings the rest, and search, CSV and print still
// see every row. A screen reader is told how many rows there are in all and
// where each drawn one stands.

const e2e = createE2ESession({ mode: "desktop" });
const COUNT = 300;
/** "Guest 001" … "Guest 300", archived a minute apart from 10:00, so 300 is newest. */
const guest = (n: number) => `Guest ${String(n).padStart(3, "0")}`;

beforeAll(async () => {
  for (let n = 1; n <= COUNT; n += 1) {
    const minutes = 10 * 60 + n;
    const hhmm = (m: number) =>
      `${String(Math.floor(m / 60)).padStart(2, "0")}:${String(m % 60).padStart(2, "0")}`;
    await seedHistory(e2e, {
      seat: (n % 8) + 1,
      customer: guest(n),
      phone: `90000${String(n).padStart(5, "0")}`,
      from: `${TODAY}T${hhmm(minutes - 60)}`,
      to: `${TODAY}T${hhmm(minutes - 1)}`,
      archivedAt: `${TODAY}T${hhmm(minutes)}`,
      price: "100",
      method: "cash",
    });
  }
  // One sign-in a minute from 09:00, so none folds into another.
  for (let n = 1; n <= COUNT; n += 1) {
    await executeSql(
      e2e.driver,
      `INSERT INTO activity_logs (id, user_id, username, user_role, action, entity_type,
         entity_id, details, created_at)
       VALUES ($1, 'u-admin', 'admin', 'admin', 'login', 'authentication', 'u-admin', $2, $3)`,
      [
        `log-${n}`,
        `Signed in at till ${n}`,
        new Date(cafeTime(`${TODAY}T09:00`).getTime() + n * 60_000).toISOString(),
      ],
    );
  }
  await seedHourlyExpenses(e2e.driver, COUNT);
});

/**
 * The places the drawn rows tell (their aria-rowindex), with the number each
 * one's test id ends in; the table's header row is the first.
 */
async function rowPlaces(table: Locator, rows: string): Promise<[number, number][]> {
  expect(await table.locator("thead tr").getAttribute("aria-rowindex")).toBe("1");
  return table
    .locator(rows)
    .evaluateAll((all) =>
      all.map((row) => [
        Number(row.getAttribute("aria-rowindex")),
        Number(/(\d+)$/.exec(row.getAttribute("data-testid")!)![1]),
      ]),
    );
}

describe("transactions table", () => {
  it("holds only the rows near the screen, newest first, and scrolls to the oldest", async () => {
    const page = await openSignedIn(e2e, NOW);
    await openPage(page, "/reports", "page-reports");
    const rows = page.locator("[data-testid^='row-transaction-']");
    await rows.first().waitFor();
    const drawn = await rows.count();
    expect(drawn).toBeGreaterThan(0);
    expect(drawn).toBeLessThan(COUNT / 2);
    expect((await testIdTexts(page, "text-customer-")).slice(0, 3)).toEqual([
      guest(300),
      guest(299),
      guest(298),
    ]);

    const main = page.locator("main");
    const oldest = page.locator("[data-testid^='text-customer-']", { hasText: guest(1) });
    await scrollUntil(page, main, oldest);
    expect(await oldest.count()).toBe(1);
    const tail = await testIdTexts(page, "text-customer-");
    expect(tail.slice(-3)).toEqual([guest(3), guest(2), guest(1)]);
    expect(await rows.count()).toBeLessThan(COUNT / 2);
  });

  it("tells its 301 rows and, scrolled to the oldest, each drawn row's place", async () => {
    const table = e2e.page.getByTestId("table-transactions");
    expect(await table.getAttribute("aria-rowcount")).toBe(String(COUNT + 1));
    // Newest first: the customer of booking n is Guest n, n rows from the end.
    const customers = await table
      .locator("[data-testid^='row-transaction-']")
      .evaluateAll((all) =>
        all.map(
          (row) =>
            [
              Number(row.getAttribute("aria-rowindex")),
              row.querySelector("[data-testid^='text-customer-']")!.textContent,
            ] as const,
        ),
      );
    expect(customers.at(-1)).toEqual([COUNT + 1, guest(1)]);
    for (const [place, customer] of customers) expect(customer).toBe(guest(COUNT + 2 - place));
  });

  it("draws the rows on screen when what stands above the table grows", async () => {
    const page = e2e.page;
    const main = page.locator("main");
    const onScreen = () =>
      main.evaluate((box) => {
        const view = box.getBoundingClientRect();
        return [...box.querySelectorAll("[data-testid^='row-transaction-']")].filter((row) => {
          const r = row.getBoundingClientRect();
          return r.bottom > view.top && r.top < view.bottom;
        }).length;
      });
    // The program's web view keeps the scroll position when content above
    // changes height (it has no scroll anchoring); so does this page here.
    await main.evaluate((box) => {
      box.style.overflowAnchor = "none";
      box.scrollTo(0, box.scrollHeight / 2);
    });
    await expect.poll(onScreen).toBeGreaterThan(0);
    // Taller than two screens, above the table's card: without a render of
    // the table and without a scroll, the rows drawn before are pushed off.
    await page.getByTestId("table-transactions").evaluate((table) => {
      const filler = document.createElement("div");
      filler.id = "grown-above";
      filler.style.height = `${window.innerHeight * 2}px`;
      table.closest("[data-slot=card]")!.before(filler);
    });
    await expect.poll(onScreen).toBeGreaterThan(0);
    await main.evaluate((box) => {
      document.getElementById("grown-above")!.remove();
      box.style.overflowAnchor = "";
      box.scrollTo(0, 0);
    });
  });

  it("finds a row off screen by search and the payment cards count every row", async () => {
    const page = e2e.page;
    expect(await page.getByTestId("text-amount-cash revenue").textContent()).toBe(
      `₹${(COUNT * 100).toLocaleString("en-IN")}`,
    );
    await page.getByTestId("input-search-transactions").fill(guest(150));
    await expect.poll(() => testIdTexts(page, "text-customer-")).toEqual([guest(150)]);
    await page.getByTestId("input-search-transactions").fill("");
    await expect
      .poll(() => page.locator("[data-testid^='row-transaction-']").count())
      .toBeGreaterThan(1);
  });

  it("exports and prints every row, not only the drawn ones", async () => {
    const page = e2e.page;
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByTestId("button-export-excel").click(),
    ]);
    const lines = (await readFile((await download.path())!, "utf8")).split("\n");
    expect(lines).toHaveLength(COUNT + 1);
    expect(lines[1]).toContain(`"${guest(300)}"`);
    expect(lines[COUNT]).toContain(`"${guest(1)}"`);

    await page.getByTestId("button-export-pdf").click();
    const frame = page.locator("#print-frame");
    await frame.waitFor({ state: "attached" });
    const names = await frame.evaluate((el) =>
      [...(el as HTMLIFrameElement).contentDocument!.querySelectorAll("tbody strong")].map(
        (n) => n.textContent,
      ),
    );
    expect(names).toHaveLength(COUNT);
    expect([names[0], names[COUNT - 1]]).toEqual([guest(300), guest(1)]);
    await frame.waitFor({ state: "detached" });
  });
});

describe("booking history", () => {
  it("holds only the customers near the screen and scrolls to the oldest, which opens", async () => {
    const page = e2e.page;
    await openPage(page, "/history", "page-history");
    const groups = page.locator("[data-testid^='accordion-customer-']");
    await groups.first().waitFor();
    expect(await page.getByTestId("text-booking-count").textContent()).toBe(
      `Total: ${COUNT} bookings`,
    );
    expect(await groups.count()).toBeLessThan(COUNT / 2);
    expect((await testIdTexts(page, "text-customer-name-")).slice(0, 2)).toEqual([
      guest(300),
      guest(299),
    ]);

    const box = page.getByTestId("page-history").locator(".overflow-y-auto");
    const oldest = page.getByTestId(`accordion-customer-${guest(1)}`);
    await scrollUntil(page, box, oldest);
    await oldest.getByRole("button").click();
    await expect.poll(() => oldest.locator("[data-testid^='card-booking-']").count()).toBe(1);
    expect(await oldest.textContent()).toContain("9000000001");
    expect(await groups.count()).toBeLessThan(COUNT / 2);
  });

  it("finds a customer off screen by search and keeps an opened group open", async () => {
    const page = e2e.page;
    const search = page.getByTestId("input-search-history");
    await search.fill(guest(1));
    await expect.poll(() => testIdTexts(page, "text-customer-name-")).toEqual([guest(1)]);
    // Opened before the search scrolled it away and back: still open.
    const group = page.getByTestId(`accordion-customer-${guest(1)}`);
    expect(await group.locator("[data-testid^='card-booking-']").count()).toBe(1);
    expect(await page.getByTestId("text-booking-count").textContent()).toBe("Total: 1 bookings");
    await search.fill("");
    await expect
      .poll(() => page.getByTestId("text-booking-count").textContent())
      .toBe(`Total: ${COUNT} bookings`);
  });
});

describe("booking history, read out", () => {
  it("is a list whose drawn customers tell their place among all of them", async () => {
    const page = e2e.page;
    const groups = page.locator("[data-testid^='accordion-customer-']");
    await groups.first().waitFor();
    const list = page.getByTestId("page-history").getByRole("list");
    // Newest first: Guest n is the (301 - n)th of the 300.
    const drawn = await list
      .locator(":scope > [role='listitem']")
      .evaluateAll((items) =>
        items.map((item) => [
          item.getAttribute("aria-setsize"),
          Number(item.getAttribute("aria-posinset")),
          item.querySelector("[data-testid^='accordion-customer-']")!.getAttribute("data-testid"),
        ]),
      );
    expect(drawn.length).toBeGreaterThan(0);
    expect(drawn.length).toBeLessThan(COUNT / 2);
    for (const [size, place, testId] of drawn) {
      expect([size, testId]).toEqual([
        String(COUNT),
        `accordion-customer-${guest(COUNT + 1 - (place as number))}`,
      ]);
    }
  });
});

describe("activity log", () => {
  it("holds only the entries near the screen, counts all, scrolls to the oldest and finds one", async () => {
    const page = e2e.page;
    await openPage(page, "/activity-logs", "page-activity-logs");
    const rows = page.locator("[data-testid^='row-log-log-']");
    await page.getByTestId(`row-log-log-${COUNT}`).waitFor();
    expect(await rows.count()).toBeLessThan(COUNT / 2);
    // The seeded entries and the sign-ins of this run, all listed.
    const count = /^Showing (\d+) of (\d+) logs$/.exec(
      (await page.getByTestId("text-log-count").textContent()) ?? "",
    );
    expect(Number(count?.[1])).toBeGreaterThanOrEqual(COUNT);
    expect(count?.[1]).toBe(count?.[2]);
    const box = page.getByTestId("card-activity-table").locator(".overflow-auto").first();
    const oldest = page.getByTestId("row-log-log-1");
    await scrollUntil(page, box, oldest);
    expect(await oldest.count()).toBe(1);
    expect(await rows.count()).toBeLessThan(COUNT / 2);

    await page.getByTestId("input-search").fill("till 150");
    await expect.poll(() => rows.count()).toBe(1);
    expect(await page.getByTestId("row-log-log-150").count()).toBe(1);
    await page.getByTestId("input-search").fill("");
  });

  it("tells its rows in all and, scrolled to the oldest, each drawn entry's place", async () => {
    const page = e2e.page;
    const box = page.getByTestId("card-activity-table").locator(".overflow-auto").first();
    await scrollUntil(page, box, page.getByTestId("row-log-log-1"));
    const listed = Number(
      /^Showing (\d+)/.exec((await page.getByTestId("text-log-count").textContent())!)![1],
    );
    const table = page.getByTestId("card-activity-table").getByRole("table");
    expect(await table.getAttribute("aria-rowcount")).toBe(String(listed + 1));
    // Newest first, the seeded entries oldest: entry n stands COUNT - n rows above the last.
    const drawn = (await rowPlaces(table, "[data-testid^='row-log-log-']")).filter(
      ([, n]) => n <= COUNT,
    );
    expect(drawn.at(-1)).toEqual([listed + 1, 1]);
    for (const [place, n] of drawn) expect(place).toBe(listed + 2 - n);
  });
});

describe("expense ledger", () => {
  it("holds only the rows near the screen, tells its 301 rows and each drawn row's place", async () => {
    const page = e2e.page;
    await openPage(page, "/expenses", "page-expenses");
    const rows = page.locator("[data-testid^='row-expense-']");
    await page.getByTestId("row-expense-e-1").waitFor();
    expect(await rows.count()).toBeLessThan(COUNT / 2);
    const table = page.getByTestId("page-expenses").getByRole("table");
    expect(await table.getAttribute("aria-rowcount")).toBe(String(COUNT + 1));

    // Newest first: expense n is the nth row below the header.
    const oldest = page.getByTestId(`row-expense-e-${COUNT}`);
    await scrollUntil(page, page.locator("main"), oldest);
    const drawn = await rowPlaces(table, "[data-testid^='row-expense-']");
    expect(drawn.at(-1)).toEqual([COUNT + 1, COUNT]);
    for (const [place, n] of drawn) expect(place).toBe(n + 1);
    expect(drawn.length).toBeLessThan(COUNT / 2);
  });
});
