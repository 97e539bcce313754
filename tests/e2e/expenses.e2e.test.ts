import { readFile } from "node:fs/promises";
import type { Download } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { cafeTime } from "./harness/clock";
import { createE2ESession } from "./harness/e2e-session";
import {
  choose,
  dismissToasts,
  expenseRows,
  openSignedIn,
  seedExpense,
  toastNamed,
} from "./food-fixtures";

// The expense ledger over the real SQL bridge, with the café's clock just
// after local midnight (still the previous day in UTC): the total, the
// form's refusals, a failing save, Add after Edit, the CSV read back field
// by field and the print window, and an empty ledger that exports nothing.

const e2e = createE2ESession({ mode: "desktop" });
const page = () => e2e.page;
const clockTime = cafeTime("2026-12-16T00:10");
const ids = { rent: "", tea: "", odd: "" };

interface Recorded {
  opened: number;
  printed: { html: string; images: number }[];
  closed: number;
  alerts: number;
}

beforeAll(async () => {
  ids.rent = await seedExpense(e2e.driver, {
    category: "Rent",
    description: "December rent",
    amount: "100",
    date: "2025-01-05T06:30:00.000Z",
  });
  ids.tea = await seedExpense(e2e.driver, {
    category: "Supplies",
    description: `He said "hi"`,
    amount: "250.5",
    date: "2025-01-04T06:30:00.000Z",
  });
  ids.odd = await seedExpense(e2e.driver, {
    category: "Other",
    description: "=SUM(A1)",
    amount: "not a number",
    date: "2025-01-03T06:30:00.000Z",
  });
  await page().clock.install({ time: clockTime });
  await openSignedIn(e2e, "/expenses", "page-expenses");
  await page().getByTestId(`row-expense-${ids.rent}`).waitFor();
  // Every window the page opens is recorded; its print and close only noted.
  await page().evaluate(() => {
    const w = window as unknown as { recorded: Recorded };
    w.recorded = { opened: 0, printed: [], closed: 0, alerts: 0 };
    const open = window.open.bind(window);
    window.open = (...args) => {
      const popup = open(...args);
      w.recorded.opened += 1;
      if (popup) {
        popup.print = () => {
          const images = popup.document.querySelectorAll("img").length;
          w.recorded.printed.push({ html: popup.document.body.innerHTML, images });
        };
        popup.close = () => void (w.recorded.closed += 1);
        popup.alert = () => void (w.recorded.alerts += 1);
      }
      return popup;
    };
  });
});

const recorded = () =>
  page().evaluate(() => (window as unknown as { recorded: Recorded }).recorded);
const text = (testId: string) => page().getByTestId(testId).textContent();

async function openAdd(): Promise<void> {
  await page().getByTestId("button-add-expense").click();
  await page().getByTestId("dialog-add-expense").waitFor();
}

describe("expenses", () => {
  it("lists newest first with the total, an amount that is no number counting 0", async () => {
    expect(await text("text-total-expenses")).toBe("₹350.50");
    const order = await page()
      .locator("[data-testid^='row-expense-']")
      .evaluateAll((rows) => rows.map((r) => r.getAttribute("data-testid")));
    expect(order).toEqual([
      `row-expense-${ids.rent}`,
      `row-expense-${ids.tea}`,
      `row-expense-${ids.odd}`,
    ]);
    expect(await text(`text-expense-date-${ids.rent}`)).toBe("Jan 05, 2025");
    expect(await text(`text-expense-amount-${ids.odd}`)).toBe("₹NaN");
  });

  it("labels the export buttons as one line of text with one space: Export Excel, Export PDF", async () => {
    for (const [testId, label] of [
      ["button-export-excel", "Export Excel"],
      ["button-export-pdf", "Export PDF"],
    ] as const) {
      const widths = await page()
        .getByTestId(testId)
        .evaluate((button, words) => {
          const texts: Text[] = [];
          const walk = document.createTreeWalker(button, NodeFilter.SHOW_TEXT);
          while (walk.nextNode()) texts.push(walk.currentNode as Text);
          const first = texts[0]!;
          const last = texts[texts.length - 1]!;
          const range = document.createRange();
          range.setStart(first, 0);
          range.setEnd(last, last.length);
          const alone = document.createElement("span");
          alone.style.font = getComputedStyle(first.parentElement!).font;
          alone.style.whiteSpace = "pre";
          alone.textContent = words;
          document.body.append(alone);
          const plain = alone.getBoundingClientRect().width;
          alone.remove();
          return { shown: range.getBoundingClientRect().width, plain };
        }, label);
      expect(await page().getByTestId(testId).innerText()).toBe(label);
      expect(Math.abs(widths.shown - widths.plain)).toBeLessThan(1.5);
    }
  });

  it.each([
    [
      "an amount of 0",
      { amount: "0", description: "Cables" },
      "Please enter a valid positive amount",
    ],
    [
      "a negative amount",
      { amount: "-5", description: "Cables" },
      "Please enter a valid positive amount",
    ],
    ["an empty description", { amount: "40", description: "" }, "Please fill in all fields"],
    [
      "more than two decimals",
      { amount: "12.345", description: "Cables" },
      "Amounts take at most two decimals (rupees and paise)",
    ],
    [
      "an amount too large to be kept to the paisa",
      { amount: "99999999999999999999", description: "Cables" },
      "Amounts can be at most ₹1,00,00,00,000",
    ],
    [
      "an amount the number field cannot read",
      { amount: "1e309", description: "Cables" },
      "Please enter the amount as a number, such as 250 or 99.50",
    ],
  ])("refuses %s", async (_case, fields, message) => {
    await openAdd();
    await choose(page(), "select-add-category", "Supplies");
    await page().getByTestId("input-add-description").fill(fields.description);
    await page().getByTestId("input-add-amount").fill(fields.amount);
    await page().getByTestId("button-confirm-add").click();
    expect(await toastNamed(page(), "Error")).toMatchObject({
      description: message,
      destructive: true,
    });
    expect(await page().getByTestId("dialog-add-expense").isVisible()).toBe(true);
    expect(await expenseRows(e2e.driver)).toHaveLength(3);
    await page().getByTestId("button-cancel-add").click();
    await dismissToasts(page());
  });

  it("a failing save shows the error and keeps the dialog; the default date keeps the time of day", async () => {
    await openAdd();
    await choose(page(), "select-add-category", "Marketing");
    await page().getByTestId("input-add-description").fill("Flyers");
    await page().getByTestId("input-add-amount").fill("75.25");
    e2e.bridge.override = (cmd, args) =>
      cmd === "plugin:sql|execute" && String(args.query).startsWith("INSERT INTO expenses")
        ? { ok: false, error: "database is locked" }
        : undefined;
    try {
      await page().getByTestId("button-confirm-add").click();
      const error = await toastNamed(page(), "Error");
      expect(error.destructive).toBe(true);
      expect(error.description).toContain("database is locked");
    } finally {
      e2e.bridge.override = null;
    }
    expect(await page().getByTestId("input-add-description").inputValue()).toBe("Flyers");
    await page().getByTestId("button-confirm-add").click();
    expect((await toastNamed(page(), "Expense Added")).description).toBe(
      "Expense has been recorded successfully",
    );
    const flyers = (await expenseRows(e2e.driver)).find((r) => r.description === "Flyers")!;
    expect(flyers).toMatchObject({ category: "Marketing", amount: "75.25" });
    // The clock runs on from 00:10; the stored moment is now, not a midnight.
    const offset = new Date(flyers.date).getTime() - clockTime.getTime();
    expect(offset).toBeGreaterThanOrEqual(0);
    expect(offset).toBeLessThan(10 * 60_000);
    await dismissToasts(page());
  });

  it("a picked day is stored as the start of that local day", async () => {
    await openAdd();
    await choose(page(), "select-add-category", "Repairs");
    await page().getByTestId("input-add-description").fill("Chair");
    await page().getByTestId("input-add-amount").fill("20");
    await page().getByTestId("button-add-date").click();
    await page().locator("td:not(.range-outside) button").filter({ hasText: /^10$/ }).click();
    expect(await text("button-add-date")).toBe("December 10th, 2026");
    await page().getByTestId("button-confirm-add").click();
    await page().getByTestId("dialog-add-expense").waitFor({ state: "detached" });
    const chair = (await expenseRows(e2e.driver)).find((r) => r.description === "Chair")!;
    expect(new Date(chair.date).getTime()).toBe(cafeTime("2026-12-10T00:00").getTime());
    await dismissToasts(page());
  });

  it("Add after an edit opens an empty form dated now", async () => {
    await page().getByTestId(`button-edit-expense-${ids.rent}`).click();
    await page().getByTestId("dialog-edit-expense").waitFor();
    expect(await page().getByTestId("input-edit-description").inputValue()).toBe("December rent");
    await page().getByTestId("input-edit-amount").fill("120");
    await page().getByTestId("button-confirm-edit").click();
    expect((await toastNamed(page(), "Expense Updated")).description).toBe(
      "Expense has been updated successfully",
    );
    expect((await expenseRows(e2e.driver)).find((r) => r.id === ids.rent)?.amount).toBe("120");

    await page().getByTestId(`button-edit-expense-${ids.tea}`).click();
    await page().getByTestId("button-cancel-edit").click();
    await openAdd();
    expect(await page().getByTestId("input-add-description").inputValue()).toBe("");
    expect(await page().getByTestId("input-add-amount").inputValue()).toBe("");
    expect(await text("select-add-category")).toBe("Select category");
    expect(await text("button-add-date")).toBe("December 16th, 2026");
    await page().getByTestId("button-cancel-add").click();
    await dismissToasts(page());
  });

  it("exports a CSV named from the UTC date whose fields read back as stored", async () => {
    const [download] = await Promise.all([
      page().waitForEvent("download"),
      page().getByTestId("button-export-excel").click(),
    ]);
    expect((download as Download).suggestedFilename()).toBe("expenses_2026-12-15.csv");
    const csv = await readFile((await (download as Download).path())!, "utf8");
    expect(csv.charCodeAt(0)).not.toBe(0xfeff);
    expect(csv.endsWith("\n")).toBe(false);
    const lines = csv.split("\n");
    expect(lines[0]).toBe("Date,Category,Description,Amount (₹)");
    expect(lines.slice(-2)).toEqual([
      `"Jan 04, 2025","Supplies","He said ""hi""",250.50`,
      `"Jan 03, 2025","Other","'=SUM(A1)","not a number"`,
    ]);
    expect(lines).toHaveLength(6);
    expect(await toastNamed(page(), "Export successful")).toMatchObject({
      description: "CSV file has been downloaded.",
    });
    await dismissToasts(page());
  });

  it("the print window shows a tag in a description as text and runs nothing", async () => {
    await openAdd();
    await choose(page(), "select-add-category", "Other");
    await page().getByTestId("input-add-description").fill("<img src=x onerror=alert(1)>");
    await page().getByTestId("input-add-amount").fill("1");
    await page().getByTestId("button-confirm-add").click();
    await page().getByTestId("dialog-add-expense").waitFor({ state: "detached" });
    await dismissToasts(page());

    await page().getByTestId("button-export-pdf").click();
    expect((await toastNamed(page(), "PDF export ready")).description).toBe(
      "Print dialog opened. Save as PDF to download.",
    );
    await expect.poll(async () => (await recorded()).closed).toBe(1);
    const { opened, printed, alerts } = await recorded();
    expect(opened).toBe(1);
    expect(printed).toHaveLength(1);
    expect(printed[0]!.images).toBe(0);
    expect(printed[0]!.html).toContain("&lt;img src=x onerror=alert(1)&gt;");
    expect(alerts).toBe(0);
    await dismissToasts(page());
  });

  it("an empty ledger makes no file and no window", async () => {
    for (const row of await expenseRows(e2e.driver)) {
      await page().getByTestId(`button-delete-expense-${row.id}`).click();
      await page().getByTestId("button-confirm-delete").click();
      await page().getByTestId(`row-expense-${row.id}`).waitFor({ state: "detached" });
    }
    expect(await expenseRows(e2e.driver)).toEqual([]);
    await page()
      .getByText('No expenses recorded yet. Click "Add Expense" to get started.')
      .waitFor();
    await dismissToasts(page());

    let downloads = 0;
    page().on("download", () => void (downloads += 1));
    for (const button of ["button-export-excel", "button-export-pdf"]) {
      await page().getByTestId(button).click();
      expect(await toastNamed(page(), "No data to export")).toMatchObject({
        description: "There are no expenses to export.",
        destructive: true,
      });
      await dismissToasts(page());
    }
    expect((await recorded()).opened).toBe(1);
    expect(downloads).toBe(0);
  });
});
