import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import { executeSql, seedCategory, seedHourlyExpenses } from "./harness/seed";
import { NOW, openPage, openSignedIn } from "./reports-fixtures";

// A page with a long list, opened a second time, is put in the document with
// the rows it shows: it does not come with an empty list (or with more rows
// than it keeps) that a later render fills or cuts, each render laid out and
// painted again.

const e2e = createE2ESession({ mode: "desktop" });
const COUNT = 300;

beforeAll(async () => {
  await executeSql(
    e2e.driver,
    `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1)
     INSERT INTO food_items (id, name, price, cost_price, current_stock, min_stock_level,
       in_inventory, category)
     SELECT 'f-' || i, 'Item ' || printf('%03d', i), '50', '30', 40, 10, 1, 'trackable' FROM n`,
    [COUNT],
  );
  await seedHourlyExpenses(e2e.driver, COUNT);
  await executeSql(
    e2e.driver,
    `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1)
     INSERT INTO activity_logs (id, user_id, username, user_role, action, entity_type,
       entity_id, details, created_at)
     SELECT 'log-' || i, 'u-admin', 'admin', 'admin', 'login', 'authentication', 'u-admin',
       'Signed in at till ' || i,
       strftime('%Y-%m-%dT%H:%M:%fZ', '2026-12-15T03:30:00Z', '+' || i || ' minutes') FROM n`,
    [COUNT],
  );
  // The day's transactions: archived today, before NOW.
  await executeSql(
    e2e.driver,
    `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1),
     t(i, s) AS (SELECT i, strftime('%Y-%m-%dT%H:%M:%fZ', '2026-12-14T23:00:00Z', '+' || i || ' minutes')
       FROM n)
     INSERT INTO booking_history (id, booking_id, booking_code, category, seat_number, seat_name,
       customer_name, start_time, end_time, price, status, booking_type, person_count,
       payment_method, payment_status, last_payment_action, food_orders, created_at, archived_at)
     SELECT 'h-' || i, 'b-' || i, 'BK-' || i, 'PC', 1 + i % 8, 'PC-' || (1 + i % 8), 'Guest ' || i,
       s, strftime('%Y-%m-%dT%H:%M:%fZ', s, '+1 hour'), '100', 'completed', '["walk-in"]', 1,
       'cash', 'paid', 'null', '[]', s, strftime('%Y-%m-%dT%H:%M:%fZ', s, '+61 minutes') FROM t`,
    [COUNT],
  );
  // Enough seats for the maintenance cards to be drawn as a window.
  await seedCategory(e2e.driver, "PC", 60);
  page = await openSignedIn(e2e, NOW);
});

let page: Page;

/** How each change of the main area added or removed the page and its rows. */
interface Change {
  page: boolean;
  rows: number;
}

describe("a long list opened again", () => {
  it.each([
    ["the food menu", "/food", "page-food", "card-food-"],
    ["the inventory", "/inventory", "page-inventory", "row-inventory-"],
    ["the expense ledger", "/expenses", "page-expenses", "row-expense-"],
    ["the activity log", "/activity-logs", "page-activity-logs", "row-log-"],
    ["the day's transactions", "/reports", "page-reports", "row-transaction-"],
    ["the maintenance cards", "/ai-maintenance", "page-ai-maintenance", "card-device-"],
  ])(
    "%s comes with the rows it shows, none added or taken after",
    async (_list, path, pageId, rowPrefix) => {
      const rows = page.locator(`main [data-testid^='${rowPrefix}']`);
      await openPage(page, path, pageId);
      await rows.first().waitFor();
      await openPage(page, "/terms", "page-terms");

      await page.locator("main").evaluate(
        (main, [pageId, rowPrefix]) => {
          const changes: Change[] = [];
          (window as unknown as { changes: Change[] }).changes = changes;
          const rowSelector = `[data-testid^='${rowPrefix}']`;
          const note = (node: Node) => {
            if (!(node instanceof Element)) return;
            const rows = node.matches(rowSelector) ? 1 : node.querySelectorAll(rowSelector).length;
            const page =
              node.closest(`[data-testid='${pageId}']`) === node ||
              node.querySelector(`[data-testid='${pageId}']`) !== null;
            if (rows > 0 || page) changes.push({ page, rows });
          };
          new MutationObserver((records) => {
            for (const record of records) {
              record.addedNodes.forEach(note);
              record.removedNodes.forEach(note);
            }
          }).observe(main, { childList: true, subtree: true });
        },
        [pageId, rowPrefix] as const,
      );
      await openPage(page, path, pageId);
      await rows.first().waitFor();
      // Later renders, had there been any, have come by now.
      await page.waitForTimeout(500);
      const changes = await page.evaluate(
        () => (window as unknown as { changes: Change[] }).changes,
      );
      const shown = await rows.count();
      expect(shown).toBeGreaterThan(0);
      expect(shown).toBeLessThan(COUNT / 2);
      expect(changes).toEqual([{ page: true, rows: shown }]);
    },
  );
});
