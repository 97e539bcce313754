import { randomUUID } from "node:crypto";
import type { Page } from "playwright-core";
import { expect } from "vitest";
import type { E2ESession } from "./harness/e2e-session";
import { dialogSettled, signIn, waitForSplashToEnd } from "./harness/screens";
import { executeSql, seedAdministrator, selectRows } from "./harness/seed";
import type { SqlDriver } from "./harness/sql-driver";

// Shared steps of the food, inventory and expense stories: signing in and
// opening a page, seeding catalogue items and expenses as the page writes
// them, and reading the rows back through the driver.

export interface FoodRow {
  id: string;
  name: string;
  price: string;
  cost_price: string | null;
  current_stock: number;
  min_stock_level: number;
  in_inventory: number;
  category: string;
  supplier: string | null;
  expiry_date: string | null;
}

export interface ExpenseRow {
  id: string;
  category: string;
  description: string;
  amount: string;
  date: string;
}

export const foodRows = (driver: SqlDriver) =>
  selectRows<FoodRow>(driver, "SELECT * FROM food_items ORDER BY name");

export async function foodRow(driver: SqlDriver, id: string): Promise<FoodRow> {
  const [row] = await selectRows<FoodRow>(driver, "SELECT * FROM food_items WHERE id = $1", [id]);
  if (!row) throw new Error(`no food item ${id}`);
  return row;
}

export const expenseRows = (driver: SqlDriver) =>
  selectRows<ExpenseRow>(driver, "SELECT * FROM expenses ORDER BY date DESC");

export interface SeedFood {
  name: string;
  price?: string;
  costPrice?: string | null;
  currentStock?: number;
  minStockLevel?: number;
  inInventory?: 0 | 1;
  category?: "trackable" | "made-to-order";
  supplier?: string | null;
  expiryDate?: string | null;
}

export async function seedFood(driver: SqlDriver, food: SeedFood): Promise<string> {
  const id = randomUUID();
  await executeSql(
    driver,
    "INSERT INTO food_items (id, name, price, cost_price, current_stock, min_stock_level, in_inventory, category, supplier, expiry_date) " +
      "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
    [
      id,
      food.name,
      food.price ?? "50",
      food.costPrice ?? null,
      food.currentStock ?? 0,
      food.minStockLevel ?? 10,
      food.inInventory ?? 1,
      food.category ?? "trackable",
      food.supplier ?? null,
      food.expiryDate ?? null,
    ],
  );
  return id;
}

export async function seedExpense(
  driver: SqlDriver,
  expense: Omit<ExpenseRow, "id">,
): Promise<string> {
  const id = randomUUID();
  await executeSql(
    driver,
    "INSERT INTO expenses (id, category, description, amount, date, created_at) VALUES ($1, $2, $3, $4, $5, $6)",
    [id, expense.category, expense.description, expense.amount, expense.date, expense.date],
  );
  return id;
}

/** Signs the administrator in and opens `path`; the page's own test id shows it is there. */
export async function openSignedIn(e2e: E2ESession, path: string, pageTestId: string) {
  const admin = await seedAdministrator(e2e.driver);
  await e2e.goto("/");
  await waitForSplashToEnd(e2e.page);
  await signIn(e2e.page, admin.username, admin.password);
  await e2e.page.getByTestId("text-user-info").first().waitFor();
  await e2e.goto(path);
  await e2e.page.getByTestId(pageTestId).waitFor();
  await e2e.page.getByTestId(pageTestId).getByRole("heading").first().waitFor();
}

export interface OpenToast {
  title: string;
  description: string;
  destructive: boolean;
}

/** The toasts now open (closing ones excluded), with white space collapsed. */
export function openToasts(page: Page): Promise<OpenToast[]> {
  return page.locator("li[data-slot='toast'][data-state='open']").evaluateAll((items) => {
    const text = (el: Element | null) => (el?.textContent ?? "").replace(/\s+/g, " ").trim();
    return items.map((li) => ({
      title: text(li.querySelector("[data-slot='toast-title']")),
      description: text(li.querySelector("[data-slot='toast-description']")),
      destructive: li.className.includes("destructive"),
    }));
  });
}

/** Waits until an open toast has this title; returns it. */
export async function toastNamed(page: Page, title: string): Promise<OpenToast> {
  let found: OpenToast | undefined;
  await expect
    .poll(async () => {
      found = (await openToasts(page)).find((t) => t.title === title);
      return found !== undefined;
    })
    .toBe(true);
  return found!;
}

/** Closes every open toast, so the next step's toast is the only one. */
export async function dismissToasts(page: Page): Promise<void> {
  await page.evaluate(() => {
    for (const close of document.querySelectorAll<HTMLElement>(
      "li[data-slot='toast'][data-state='open'] [data-slot='toast-close']",
    )) {
      close.click();
    }
  });
  await expect.poll(async () => (await openToasts(page)).length).toBe(0);
}

export async function choose(page: Page, trigger: string, option: string): Promise<void> {
  await dialogSettled(page, trigger);
  await page.getByTestId(trigger).click();
  await page.getByRole("option", { name: option, exact: true }).click();
}
