// Navigation from the dashboard to the expense ledger (5,000 expenses) and to
// the inventory (300 stocked items), timed in the page from the sidebar click
// to the frame after the rows that fill the screen are in the document (both
// tables draw only the rows near the screen): first with an empty query
// cache (read and render), then with the list cached (render only).
// Also the script time of building the CSV of the 5,000 expenses.

import { randomUUID } from "node:crypto";
import type { Page } from "playwright-core";
import { afterAll, describe, expect, it } from "vitest";
import type { Expense } from "@/data/records";
import { expensesCsv } from "@/pages/expenses/expenseExport";
import { displayOrder } from "@/pages/expenses/expenseLedger";
import { E2ESession } from "../../tests/e2e/harness/e2e-session";
import { signIn, waitForSplashToEnd } from "../../tests/e2e/harness/screens";
import { executeSql, seedAdministrator } from "../../tests/e2e/harness/seed";

const EXPENSES = 5_000;
const STOCKED = 300;
const RUNS = Number(process.env.KORVINEL_BENCH_RUNS ?? 5);
const CATEGORIES = ["Rent", "Supplies", "Marketing", "Repairs", "Other"];

const session = new E2ESession({ mode: "desktop" });
afterAll(() => session.stop());

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)] ?? NaN;
}
const list = (values: number[]) => values.map((v) => v.toFixed(1)).join(", ");

/** Inserts rows in statements of `perStatement` rows. */
async function insertMany(
  table: string,
  columns: string[],
  rows: unknown[][],
  perStatement = 400,
): Promise<void> {
  for (let start = 0; start < rows.length; start += perStatement) {
    const chunk = rows.slice(start, start + perStatement);
    const values: unknown[] = [];
    const tuples = chunk.map((row) => {
      const marks = row.map((value) => {
        values.push(value);
        return `$${values.length}`;
      });
      return `(${marks.join(", ")})`;
    });
    await executeSql(
      session.driver,
      `INSERT INTO ${table} (${columns.join(", ")}) VALUES ${tuples.join(", ")}`,
      values,
    );
  }
}

function expenseRows(): unknown[][] {
  const start = Date.UTC(2024, 0, 1);
  return Array.from({ length: EXPENSES }, (_, i) => {
    const date = new Date(start + i * 3_600_000).toISOString();
    return [
      randomUUID(),
      CATEGORIES[i % CATEGORIES.length],
      `Expense ${i}, "quoted" =note`,
      String(10 + (i % 90) + 0.5),
      date,
      date,
    ];
  });
}

function foodRows(): unknown[][] {
  return Array.from({ length: STOCKED }, (_, i) => [
    randomUUID(),
    `Item ${String(i).padStart(3, "0")}`,
    String(20 + (i % 50)),
    i % 3 === 0 ? null : String(10 + (i % 20)),
    i % 40,
    10,
    1,
    i % 5 === 0 ? "made-to-order" : "trackable",
    i % 4 === 0 ? "Snack Co" : null,
    i % 7 === 0 ? "2027-01-15" : null,
  ]);
}

/**
 * Clicks the sidebar link to `path` and resolves with the ms until the frame
 * after its rows reach the bottom of the window, or all `rows` of a shorter
 * table are in the document (a long table draws only the rows near the screen).
 */
function timeNavigation(page: Page, path: string, rowPrefix: string, rows: number) {
  return page.evaluate(
    ({ path, rowPrefix, rows }) =>
      new Promise<number>((resolve, reject) => {
        const link = document.querySelector<HTMLAnchorElement>(`a[href="${path}"]`);
        if (!link) return reject(new Error(`no sidebar link to ${path}`));
        const started = performance.now();
        link.click();
        const poll = () => {
          const drawn = document.querySelectorAll(`[data-testid^="${rowPrefix}"]`);
          const last = drawn[drawn.length - 1];
          if (
            last &&
            (drawn.length >= rows || last.getBoundingClientRect().bottom >= window.innerHeight)
          ) {
            requestAnimationFrame(() => resolve(performance.now() - started));
          } else {
            requestAnimationFrame(poll);
          }
        };
        poll();
      }),
    { path, rowPrefix, rows },
  );
}

async function backToDashboard(page: Page): Promise<void> {
  await page.locator('a[href="/"]').first().click();
  await page.getByTestId("page-dashboard").waitFor();
}

describe("food, inventory and expenses under load", () => {
  it("navigation to the expense table (5,000) and the inventory table (300)", async () => {
    await session.start();
    const admin = await seedAdministrator(session.driver);
    await insertMany(
      "expenses",
      ["id", "category", "description", "amount", "date", "created_at"],
      expenseRows(),
    );
    await insertMany(
      "food_items",
      [
        "id",
        "name",
        "price",
        "cost_price",
        "current_stock",
        "min_stock_level",
        "in_inventory",
        "category",
        "supplier",
        "expiry_date",
      ],
      foodRows(),
    );
    const page = session.page;
    await session.goto("/");
    await waitForSplashToEnd(page);
    await signIn(page, admin.username, admin.password);
    await page.getByTestId("page-dashboard").waitFor();

    const cdp = await session.context.newCDPSession(page);
    await cdp.send("Performance.enable");
    const metrics = async () => {
      const { metrics: list } = (await cdp.send("Performance.getMetrics")) as {
        metrics: { name: string; value: number }[];
      };
      return Object.fromEntries(list.map((m) => [m.name, m.value * 1000]));
    };
    const KINDS = ["ScriptDuration", "RecalcStyleDuration", "LayoutDuration", "TaskDuration"];

    for (const [path, prefix, rows, label] of [
      ["/expenses", "row-expense-", EXPENSES, "expenses"],
      ["/inventory", "row-inventory-", STOCKED, "inventory"],
    ] as const) {
      const cold: number[] = [];
      const warm: number[] = [];
      const split: Record<string, number[]> = Object.fromEntries(KINDS.map((k) => [k, []]));
      for (let run = 0; run < RUNS; run += 1) {
        // Empty cache: the page reads its lists through the bridge, then renders.
        await page.reload();
        await page.getByTestId("page-dashboard").waitFor();
        cold.push(await timeNavigation(page, path, prefix, rows));
        await backToDashboard(page);
        // Cached lists: rendering only.
        const before = await metrics();
        warm.push(await timeNavigation(page, path, prefix, rows));
        const after = await metrics();
        for (const kind of KINDS) split[kind]!.push((after[kind] ?? 0) - (before[kind] ?? 0));
        await backToDashboard(page);
      }
      console.log(
        `${label} (${rows} rows) navigation to the painted table: ` +
          `read and render median ${median(cold).toFixed(1)} ms (runs: ${list(cold)}); ` +
          `cached median ${median(warm).toFixed(1)} ms (runs: ${list(warm)}); cached split, median ms: ` +
          KINDS.map((k) => `${k.replace("Duration", "")} ${median(split[k]!).toFixed(1)}`).join(
            ", ",
          ),
      );
      expect(cold).toHaveLength(RUNS);
    }

    // The oldest expense is the last row: scroll the ledger to its end.
    await timeNavigation(page, "/expenses", "row-expense-", EXPENSES);
    const scrolls: number[] = [];
    for (let run = 0; run < RUNS; run += 1) {
      scrolls.push(
        await page.evaluate(
          (count) =>
            new Promise<number>((resolve) => {
              // Whichever scrolls, the shell's main area or the document.
              const main = document.querySelector("main")!;
              const page = document.scrollingElement!;
              main.scrollTop = 0;
              page.scrollTop = 0;
              const descriptions = () =>
                document.querySelectorAll("[data-testid^='text-expense-description-']");
              // From the top drawn again, so that the end's rows are not still there.
              const atTop = () => {
                if (descriptions()[0]?.textContent?.startsWith(`Expense ${count - 1},`)) jump();
                else requestAnimationFrame(atTop);
              };
              const jump = () => {
                const started = performance.now();
                main.scrollTop = main.scrollHeight;
                page.scrollTop = page.scrollHeight;
                const poll = () => {
                  const cells = descriptions();
                  if (cells[cells.length - 1]?.textContent?.startsWith("Expense 0,")) {
                    requestAnimationFrame(() => resolve(performance.now() - started));
                  } else requestAnimationFrame(poll);
                };
                poll();
              };
              requestAnimationFrame(atTop);
            }),
          EXPENSES,
        ),
      );
    }
    const rendered = await page.locator("[data-testid^='row-expense-']").count();
    console.log(
      `expenses: jump to the end of ${EXPENSES} rows painted in median ${median(scrolls).toFixed(1)} ms ` +
        `(runs: ${list(scrolls)}); ${rendered} rows in the document`,
    );
  });

  it("building the CSV of 5,000 expenses", () => {
    const expenses: Expense[] = displayOrder(
      expenseRows().map(([id, category, description, amount, date]) => ({
        id: id as string,
        category: category as string,
        description: description as string,
        amount: amount as string,
        date: new Date(date as string),
        createdAt: new Date(date as string),
      })),
    );
    const times: number[] = [];
    let size = 0;
    for (let run = 0; run < RUNS + 2; run += 1) {
      const started = performance.now();
      size = expensesCsv(expenses).length;
      times.push(performance.now() - started);
    }
    console.log(
      `CSV of ${EXPENSES} expenses (${(size / 1024).toFixed(0)} KiB): median ` +
        `${median(times).toFixed(1)} ms (runs: ${list(times)})`,
    );
    expect(size).toBeGreaterThan(0);
  });
});
