import type { Locator, Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import { drawnToasts, recordDrawnToasts } from "./harness/screens";
import {
  openPage,
  openSignedIn,
  seedHistory,
  shownText as text,
  TODAY,
  transactionCells,
} from "./reports-fixtures";
import { seedCategory } from "./harness/seed";

// Two group bookings paid by one split each, cash 300 + UPI 200 stored on
// every seat, whose totals moved away from the payment: today's came to 510
// (₹10 of food after paying), one in November to 490. The cards and the
// group's row show what was taken. Then the weekly and monthly fields typed
// key by key: a year at its first digits reads nothing and shows no toast.

const e2e = createE2ESession({ mode: "desktop" });

const split = { method: "split", cash: "300.00", upi: "200.00" };

/** A group of three seats at 150, 150 and `third` (with `food` on it), archived together on `day`. */
async function seedGroup(groupId: string, day: string, lead: string, third: string, food = 0) {
  const slot = { ...split, groupId, from: `${day}T10:00`, to: `${day}T11:00` };
  await seedHistory(e2e, {
    ...slot,
    seat: 1,
    customer: lead,
    price: "150",
    archivedAt: `${day}T11:02`,
  });
  await seedHistory(e2e, {
    ...slot,
    seat: 2,
    customer: "Member 2",
    price: "150",
    archivedAt: `${day}T11:03`,
  });
  await seedHistory(e2e, {
    ...slot,
    seat: 3,
    customer: "Member 3",
    price: third,
    archivedAt: `${day}T11:04`,
    foodOrders:
      food > 0 ? [{ foodId: "f", foodName: "Tea", price: String(food), quantity: 1 }] : [],
  });
}

beforeAll(async () => {
  await seedCategory(e2e.driver, "PC", 4);
  await seedGroup("GRP-510", TODAY, "Meera", "200", 10);
  await seedGroup("GRP-490", "2026-11-20", "Kiran", "190");
  // The day before, a cash walk-in: the weekly range takes it in.
  await seedHistory(e2e, {
    seat: 4,
    customer: "Dev",
    from: "2026-12-14T15:00",
    to: "2026-12-14T16:00",
    price: "80",
    method: "cash",
    archivedAt: "2026-12-14T16:05",
  });
  await openSignedIn(e2e, `${TODAY}T18:00`);
});

/** Each shown transaction row as [customer, seats, method, cash, upi, total]. */
const shownRows = (page: Page) =>
  transactionCells(page, ["customer", "seats", "payment-method", "cash", "upi", "total"]);

const paymentCards = async (page: Page) => [
  await text(page, "text-amount-cash revenue"),
  await text(page, "text-amount-upi/online revenue"),
  await text(page, "text-amount-card revenue"),
];

/**
 * The years of the report reads sent since call `from`: every time of day
 * the page bound to a statement, as its year.
 */
function yearsRead(from: number): number[] {
  const years = new Set<number>();
  for (const call of e2e.bridge.calls.slice(from)) {
    for (const value of (call.args.values as unknown[] | undefined) ?? []) {
      const match = typeof value === "string" ? /^([+-]?\d{4,6})-\d{2}-\d{2}T/.exec(value) : null;
      if (match) years.add(Number(match[1]));
    }
  }
  return [...years].sort();
}

/** Types `keys` one by one into the field's part that has focus. */
async function typeKeys(field: Locator, keys: string): Promise<void> {
  await field.pressSequentially(keys, { delay: 30 });
}

describe("split payments whose group total moved", () => {
  it("shows today's 510 as cash 300 and UPI 210, on the cards and on the group's row", async () => {
    const page = e2e.page;
    await openPage(page, "/reports", "page-reports");
    await page.locator("[data-testid^='row-transaction-']").first().waitFor();
    expect(await shownRows(page)).toEqual([["Meera", "View (3)", "Split", "₹300", "₹210", "₹510"]]);
    expect(await paymentCards(page)).toEqual(["₹300", "₹210", "₹0"]);
  });

  it("reads a week typed key by key only once both dates are whole", async () => {
    const page = e2e.page;
    await recordDrawnToasts(page);
    await page.getByTestId("tab-weekly").click();
    const before = e2e.bridge.calls.length;
    // Month, day, then the year digit by digit: 0002, 0020, 0202, 2026.
    const start = page.getByTestId("input-start-date");
    await start.focus();
    await typeKeys(start, "12142026");
    const end = page.getByTestId("input-end-date");
    await end.focus();
    await typeKeys(end, "12152026");
    await expect.poll(() => text(page, "text-amount-total sessions")).toBe("4");
    await expect.poll(() => page.locator("[data-testid^='row-transaction-']").count()).toBe(2);
    expect(await paymentCards(page)).toEqual(["₹380", "₹210", "₹0"]);
    expect(yearsRead(before)).toEqual([2026]);
    expect(await drawnToasts(page)).toEqual([]);
  });

  it("reads November's 490 as cash 300 and UPI 190 once its year is typed whole", async () => {
    const page = e2e.page;
    await page.getByTestId("tab-monthly").click();
    const month = page.getByTestId("input-select-month");
    await month.fill("2025-11");
    await expect.poll(() => text(page, "text-amount-total sessions")).toBe("0");
    await page.getByText("No transactions for this period").waitFor();
    const before = e2e.bridge.calls.length;
    await month.focus();
    await page.keyboard.press("ArrowRight");
    await typeKeys(month, "2026");
    await expect.poll(() => text(page, "text-amount-total sessions")).toBe("3");
    await expect
      .poll(() => shownRows(page))
      .toEqual([["Kiran", "View (3)", "Split", "₹300", "₹190", "₹490"]]);
    expect(await paymentCards(page)).toEqual(["₹300", "₹190", "₹0"]);
    expect(yearsRead(before)).toEqual([2026]);
    expect(await drawnToasts(page)).toEqual([]);
  });

  it("keeps the report while the year is blank, and steps a blank year within range", async () => {
    const page = e2e.page;
    const month = page.getByTestId("input-select-month");
    await month.focus();
    await page.keyboard.press("ArrowRight");
    const before = e2e.bridge.calls.length;
    await page.keyboard.press("Backspace");
    expect(await month.inputValue()).toBe("");
    // November's report stays while the year is blank.
    expect(await text(page, "text-amount-total sessions")).toBe("3");
    expect(await shownRows(page)).toEqual([["Kiran", "View (3)", "Split", "₹300", "₹190", "₹490"]]);
    await page.keyboard.press("ArrowUp");
    const year = Number((await month.inputValue()).slice(0, 4));
    expect(year).toBeGreaterThanOrEqual(2000);
    expect(year).toBeLessThanOrEqual(2100);
    await expect
      .poll(() => text(page, "text-amount-total sessions"))
      .toBe(year === 2026 ? "3" : "0");
    expect(yearsRead(before).every((y) => y >= 2000 && y <= 2100)).toBe(true);
    expect(await drawnToasts(page)).toEqual([]);
  });
});
