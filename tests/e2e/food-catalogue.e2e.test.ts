import { beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import { choose, dismissToasts, foodRows, openSignedIn, toastNamed } from "./food-fixtures";

// The food catalogue over the real SQL bridge: an item added with only name
// and price, the form's refusals (amounts and expiry dates included), a failing insert that keeps the dialog and
// its fields, an edit that clears the supplier, and a delete. Rows are read
// back through the driver.

const e2e = createE2ESession({ mode: "desktop" });
const page = () => e2e.page;

beforeAll(async () => {
  await openSignedIn(e2e, "/food", "page-food");
  await page().getByText("Manage food items available for customers").waitFor();
});

async function openAdd(): Promise<void> {
  await page().getByTestId("button-add-food").click();
  await page().getByTestId("dialog-add-food").waitFor();
}

async function fillAdd(fields: Record<string, string>): Promise<void> {
  for (const [testId, value] of Object.entries(fields)) {
    await page().getByTestId(testId).fill(value);
  }
}

describe("food catalogue", () => {
  it("stores an item given only name and price as trackable, minimum 10, no extras, no stock", async () => {
    await openAdd();
    expect(await page().getByTestId("input-min-stock").inputValue()).toBe("10");
    await fillAdd({ "input-food-name": "Cold Drink", "input-food-price": "40" });
    await page().getByTestId("button-confirm-add-food").click();
    expect(await toastNamed(page(), "Food Item Added")).toMatchObject({
      description: "New item has been added to the menu",
      destructive: false,
    });
    await page().getByTestId("dialog-add-food").waitFor({ state: "detached" });

    const [row] = await foodRows(e2e.driver);
    expect(row).toMatchObject({
      name: "Cold Drink",
      price: "40",
      category: "trackable",
      min_stock_level: 10,
      cost_price: null,
      supplier: null,
      expiry_date: null,
      current_stock: 0,
      in_inventory: 0,
    });
    await expect
      .poll(() => page().getByTestId(`text-food-price-${row!.id}`).textContent())
      .toBe("₹40");
    await dismissToasts(page());
  });

  it.each([
    [
      "a negative price",
      { "input-food-price": "-5" },
      "Price, cost and minimum stock cannot be negative",
    ],
    [
      "a negative cost",
      { "input-cost-price": "-1" },
      "Price, cost and minimum stock cannot be negative",
    ],
    [
      "a negative minimum",
      { "input-min-stock": "-3" },
      "Price, cost and minimum stock cannot be negative",
    ],
    ["no price", { "input-food-price": "" }, "Please fill in name and price"],
    ["no name", { "input-food-name": "" }, "Please fill in name and price"],
    [
      "a price with more than two decimals",
      { "input-food-price": "12.345" },
      "Selling price: Amounts take at most two decimals (rupees and paise)",
    ],
    [
      "a price the number field cannot read",
      { "input-food-price": "1e309" },
      "Selling price: Please enter the amount as a number, such as 250 or 99.50",
    ],
    [
      "a minimum stock of 7.9",
      { "input-min-stock": "7.9" },
      "Min stock level: Please enter a whole number, such as 10",
    ],
    [
      "a minimum stock the number field cannot read",
      { "input-min-stock": "1e309" },
      "Min stock level: Please enter a whole number, such as 10",
    ],
    [
      "a cost too large to be kept to the paisa",
      { "input-cost-price": "99999999999999999999" },
      "Cost price: Amounts can be at most ₹1,00,00,00,000",
    ],
    [
      "an expiry before 2000",
      { "input-expiry-date": "0001-01-01" },
      "Please enter an expiry date between 01 Jan 2000 and 31 Dec 2100",
    ],
    [
      "an expiry after 2100",
      { "input-expiry-date": "9999-12-31" },
      "Please enter an expiry date between 01 Jan 2000 and 31 Dec 2100",
    ],
  ])("refuses %s and keeps the dialog open", async (_case, change, message) => {
    await openAdd();
    await fillAdd({ "input-food-name": "Chips", "input-food-price": "20", ...change });
    await page().getByTestId("button-confirm-add-food").click();
    expect(await toastNamed(page(), "Error")).toMatchObject({
      description: message,
      destructive: true,
    });
    expect(await page().getByTestId("dialog-add-food").isVisible()).toBe(true);
    expect((await foodRows(e2e.driver)).map((r) => r.name)).toEqual(["Cold Drink"]);
    await page().getByTestId("button-cancel-add-food").click();
    await dismissToasts(page());
  });

  it("a failing insert shows the database's message and keeps the dialog with its fields", async () => {
    e2e.bridge.override = (cmd, args) =>
      cmd === "plugin:sql|execute" && String(args.query).startsWith("INSERT INTO food_items")
        ? { ok: false, error: "database or disk is full" }
        : undefined;
    try {
      await openAdd();
      await fillAdd({
        "input-food-name": "Nachos",
        "input-food-price": "0",
        "input-supplier": "Acme",
      });
      await page().getByTestId("button-confirm-add-food").click();
      const error = await toastNamed(page(), "Error");
      expect(error.destructive).toBe(true);
      expect(error.description).toContain("database or disk is full");
    } finally {
      e2e.bridge.override = null;
    }
    expect(await page().getByTestId("dialog-add-food").isVisible()).toBe(true);
    expect(await page().getByTestId("input-food-name").inputValue()).toBe("Nachos");
    expect(await page().getByTestId("input-supplier").inputValue()).toBe("Acme");
    expect(await foodRows(e2e.driver)).toHaveLength(1);

    // The same form goes through once the database takes it again; "0" is a price.
    await page().getByTestId("button-confirm-add-food").click();
    await page().getByTestId("dialog-add-food").waitFor({ state: "detached" });
    expect((await foodRows(e2e.driver)).find((r) => r.name === "Nachos")).toMatchObject({
      price: "0",
      supplier: "Acme",
    });
    await dismissToasts(page());
  });

  it("adds an item with every field, showing its cost and profit", async () => {
    await openAdd();
    await choose(page(), "select-category", "Made to Order (Burger, Pizza)");
    await fillAdd({
      "input-food-name": "Burger",
      "input-food-price": "50",
      "input-cost-price": "35.5",
      "input-supplier": "Bun Co",
      "input-min-stock": "7",
      "input-expiry-date": "2025-03-09",
    });
    await page().getByTestId("button-confirm-add-food").click();
    await page().getByTestId("dialog-add-food").waitFor({ state: "detached" });
    const row = (await foodRows(e2e.driver)).find((r) => r.name === "Burger")!;
    expect(row).toMatchObject({
      category: "made-to-order",
      price: "50",
      cost_price: "35.5",
      supplier: "Bun Co",
      min_stock_level: 7,
      expiry_date: "2025-03-09",
    });
    const card = page().getByTestId(`card-food-${row.id}`);
    await expect.poll(() => card.textContent()).toContain("Cost: ₹35.5 | Profit: ₹14.50");
    expect(await card.textContent()).toContain("Made to Order");
    await dismissToasts(page());
  });

  it("an edit that clears the supplier and cost stores null and keeps the stock", async () => {
    const row = (await foodRows(e2e.driver)).find((r) => r.name === "Burger")!;
    await page().getByTestId(`button-edit-food-${row.id}`).click();
    await page().getByTestId("dialog-edit-food").waitFor();
    expect(await page().getByTestId("input-edit-supplier").inputValue()).toBe("Bun Co");
    expect(await page().getByTestId("input-edit-expiry-date").inputValue()).toBe("2025-03-09");
    await page().getByTestId("input-edit-supplier").fill("");
    await page().getByTestId("input-edit-cost-price").fill("");
    await page().getByTestId("input-edit-min-stock").fill("0");
    await page().getByTestId("button-confirm-edit-food").click();
    expect((await toastNamed(page(), "Food Item Updated")).description).toBe(
      "Item has been updated successfully",
    );
    await page().getByTestId("dialog-edit-food").waitFor({ state: "detached" });
    expect((await foodRows(e2e.driver)).find((r) => r.id === row.id)).toMatchObject({
      supplier: null,
      cost_price: null,
      min_stock_level: 10,
      expiry_date: "2025-03-09",
      current_stock: 0,
      in_inventory: 0,
    });
    await expect
      .poll(() => page().getByTestId(`card-food-${row.id}`).textContent())
      .not.toContain("Cost:");
    await dismissToasts(page());
  });

  it("deletes an item after asking, with a destructive toast", async () => {
    const row = (await foodRows(e2e.driver)).find((r) => r.name === "Nachos")!;
    await page().getByTestId(`button-delete-food-${row.id}`).click();
    const dialog = page().getByTestId("dialog-delete-food");
    expect(await dialog.textContent()).toContain(
      'Are you sure you want to delete "Nachos"? This action cannot be undone.',
    );
    await page().getByTestId("button-confirm-delete-food").click();
    expect(await toastNamed(page(), "Food Item Deleted")).toMatchObject({
      description: "Item has been removed from the menu",
      destructive: true,
    });
    expect((await foodRows(e2e.driver)).map((r) => r.name)).toEqual(["Burger", "Cold Drink"]);
    await page().getByTestId(`card-food-${row.id}`).waitFor({ state: "detached" });
  });
});
