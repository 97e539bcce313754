import { readFile } from "node:fs/promises";
import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import { seedCategory } from "./harness/seed";
import {
  openPage,
  openSignedIn,
  seedHistory,
  shownText as text,
  TODAY,
  transactionCells,
} from "./reports-fixtures";

// A day's transactions whose figures were worked out by hand: group seats
// archived either side of a minute's edge, two walk-ins archived within one
// minute, and one split payment whose group was archived in two goes. The
// cards, the print view and the CSV must add up to what was taken.

const e2e = createE2ESession({ mode: "desktop" });
const at = (time: string) => `${TODAY}T${time}`;

// Cash 50 + 50 + 100 + 60 + 300, UPI 80 + 190: 830 taken.
const TAKEN = { cash: 560, upi: 270, total: 830 };

beforeAll(async () => {
  await seedCategory(e2e.driver, "PC", 9);
  const cash = { method: "cash", price: "50" };
  // 09:00 and 09:05 to the minute: five minutes apart, so two rows.
  const apart = { ...cash, groupId: "GRP-APART", from: at("08:00"), to: at("09:00") };
  await seedHistory(e2e, { ...apart, seat: 1, customer: "Apart", archivedAt: at("09:00:50") });
  await seedHistory(e2e, { ...apart, seat: 2, customer: "Member 2", archivedAt: at("09:05:10") });
  // 11:00 and 11:04: one row.
  const close = { ...cash, groupId: "GRP-CLOSE", from: at("10:00"), to: at("11:00") };
  await seedHistory(e2e, { ...close, seat: 3, customer: "Close", archivedAt: at("11:00:10") });
  await seedHistory(e2e, { ...close, seat: 4, customer: "Member 2", archivedAt: at("11:04:50") });
  // Both archived in the 13:40 minute: the later start stays first, as built.
  await seedHistory(e2e, {
    seat: 8,
    customer: "Later start",
    from: at("12:30"),
    to: at("13:30"),
    price: "60",
    method: "cash",
    archivedAt: at("13:40:10"),
  });
  await seedHistory(e2e, {
    seat: 9,
    customer: "Earlier start",
    from: at("12:00"),
    to: at("13:00"),
    price: "80",
    method: "upi_online",
    archivedAt: at("13:40:40"),
  });
  // Three seats of 150 and 40 of food paid once, cash 300 + UPI 190, the
  // parts stored on every booking; seat 7 ended later and was archived alone.
  const split = {
    groupId: "GRP-SPLIT",
    from: at("11:00"),
    to: at("12:00"),
    price: "150",
    method: "split",
    cash: "300.00",
    upi: "190.00",
  };
  await seedHistory(e2e, {
    ...split,
    seat: 5,
    customer: "Split",
    archivedAt: at("12:05"),
    foodOrders: [{ foodId: "f", foodName: "Fries", price: "40", quantity: 1 }],
  });
  await seedHistory(e2e, { ...split, seat: 6, customer: "Member 2", archivedAt: at("12:05") });
  await seedHistory(e2e, { ...split, seat: 7, customer: "Member 3", archivedAt: at("12:45") });
  await openSignedIn(e2e, at("18:00"));
});

/** Each shown transaction row as [customer, seats, method, cash, upi, total]. */
const transactionRows = (page: Page) =>
  transactionCells(page, ["customer", "seats", "payment-method", "cash", "upi", "total"]);

describe("the day's transactions", () => {
  it("merges group seats by the minute and keeps one minute's rows in the order built", async () => {
    const page = e2e.page;
    await openPage(page, "/reports", "page-reports");
    await page.locator("[data-testid^='row-transaction-']").first().waitFor();
    expect(await transactionRows(page)).toEqual([
      ["Later start", "View (1)", "Cash", "₹60", "-", "₹60"],
      ["Earlier start", "View (1)", "UPI", "-", "₹80", "₹80"],
      ["Member 3", "View (1)", "Split", "₹92", "₹58", "₹150"],
      ["Split", "View (2)", "Split", "₹208", "₹132", "₹340"],
      ["Close", "View (2)", "Cash", "₹100", "-", "₹100"],
      ["Member 2", "View (1)", "Cash", "₹50", "-", "₹50"],
      ["Apart", "View (1)", "Cash", "₹50", "-", "₹50"],
    ]);
  });

  it("shows payment cards that add up to what was taken", async () => {
    const page = e2e.page;
    expect(await text(page, "text-amount-cash revenue")).toBe(`₹${TAKEN.cash}`);
    expect(await text(page, "text-amount-upi/online revenue")).toBe(`₹${TAKEN.upi}`);
    expect(await text(page, "text-amount-card revenue")).toBe("₹0");
    expect(await text(page, "text-amount-today's session revenue")).toBe("₹790");
    expect(await text(page, "text-amount-today's food revenue")).toBe("₹40");
  });

  it("prints the same totals", async () => {
    const page = e2e.page;
    await page.getByTestId("button-export-pdf").click();
    const frame = page.locator("#print-frame");
    await frame.waitFor({ state: "attached" });
    const printed = await frame.evaluate((el) =>
      ((el as HTMLIFrameElement).contentDocument!.body.textContent ?? "").replace(/\s+/g, " "),
    );
    expect(printed).toContain(`Total Cash: ₹${TAKEN.cash}`);
    expect(printed).toContain(`Total UPI: ₹${TAKEN.upi}`);
    expect(printed).toContain(`Grand Total: ₹${TAKEN.total}`);
    await frame.waitFor({ state: "detached" });
  });

  it("exports a CSV whose rows add up to the same totals", async () => {
    const page = e2e.page;
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByTestId("button-export-excel").click(),
    ]);
    const lines = (await readFile((await download.path())!, "utf8")).split("\n").slice(1);
    expect(lines).toHaveLength(7);
    // Quoted fields (the date holds a comma) set aside: Cash, UPI, Card and Total are fields 10 to 13.
    const fields = lines.map((line) => line.replace(/"(?:[^"]|"")*"/g, "x").split(","));
    const sum = (field: number) => fields.reduce((total, f) => total + Number(f[field]), 0);
    expect([sum(9), sum(10), sum(11), sum(12)]).toEqual([TAKEN.cash, TAKEN.upi, 0, TAKEN.total]);
  });
});
