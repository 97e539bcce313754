import { readFile } from "node:fs/promises";
import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { cafeTime } from "./harness/clock";
import { createE2ESession } from "./harness/e2e-session";
import { headerUserText, shownToasts, signIn, waitForSignInPage } from "./harness/screens";
import { executeSql, seedUser } from "./harness/seed";
import {
  FORMULA_NAME,
  MARKUP_NAME,
  NOW,
  openPage,
  openSignedIn,
  seedStoryHistory,
  shownText as text,
  transactionCells,
} from "./reports-fixtures";

// The reports, retention, booking history, analytics and activity log pages
// over one archived history, read back through the SQL driver.

const e2e = createE2ESession({ mode: "desktop" });
let ids: Record<string, string> = {};

async function seedActivity() {
  const entry = async (id: string, wall: string, fields: Record<string, string | null> = {}) => {
    const row = {
      user_id: "u-admin",
      username: "admin",
      user_role: "admin",
      action: "update",
      entity_type: "settings",
      entity_id: "cfg-1",
      details: "Changed device settings",
      ...fields,
    };
    await executeSql(
      e2e.driver,
      `INSERT INTO activity_logs (id, user_id, username, user_role, action, entity_type,
         entity_id, details, created_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)`,
      [
        id,
        row.user_id,
        row.username,
        row.user_role,
        row.action,
        row.entity_type,
        row.entity_id,
        row.details,
        cafeTime(wall).toISOString(),
      ],
    );
  };
  for (const s of [0, 3, 6, 9]) await entry(`burst-${s}`, `2026-12-15T09:00:0${s}`);
  await entry("hidden", "2026-12-15T09:30", { entity_type: "staff-visibility" });
  await entry("logout", "2026-12-15T09:40", {
    user_role: "staff",
    username: "meera",
    action: "logout",
    entity_type: "authentication",
    details: null,
  });
  await entry("offer", "2026-12-14T20:00", {
    action: "create",
    entity_type: "booking",
    details: "Discount: 10% applied (-₹50), Bonus Hours: +1.5h",
  });
}

beforeAll(async () => {
  ids = await seedStoryHistory(e2e);
  await seedActivity();
  await openSignedIn(e2e, NOW);
});

describe("booking history", () => {
  it("lists one card per booking, split parts scaled to each booking, two dates of one customer", async () => {
    const page = e2e.page;
    await openPage(page, "/history", "heading-history");
    expect(await text(page, "text-booking-count")).toBe("Total: 11 bookings");
    // The card booking was archived twice: one card.
    await page.getByTestId(`accordion-customer-${MARKUP_NAME}`).getByRole("button").click();
    await expect.poll(() => page.getByTestId(`card-booking-${ids.card}`).count()).toBe(1);
    // Markup in a name is shown as text.
    expect(await text(page, `text-customer-name-${MARKUP_NAME}`)).toBe(MARKUP_NAME);

    const walkIn = page.getByTestId(`accordion-customer-${FORMULA_NAME}`);
    expect((await walkIn.textContent())?.replace(/\s+/g, " ")).toContain(
      "2 bookings across 2 dates",
    );

    await page.getByTestId("accordion-customer-GRP-SPLIT").getByRole("button").first().click();
    for (const id of [ids.split1, ids.split2, ids.split3]) {
      const card = (await page.getByTestId(`card-booking-${id}`).textContent()) ?? "";
      expect(card).toContain("Cash: ₹100.00");
      expect(card).toContain("UPI: ₹100.00");
      expect(card).toContain("Card: ₹0.00");
    }
    const group = (await text(page, "accordion-customer-GRP-SPLIT")).toString();
    expect(group).toContain("Asha");
    expect(group).toContain("3 bookings across 1 date");
    expect(group).toContain("₹600");
  });

  it("narrows by search as typed and by day, and says when nothing matches", async () => {
    const page = e2e.page;
    const search = page.getByTestId("input-search-history");
    await search.fill("kabir");
    expect(await text(page, "text-booking-count")).toBe("Total: 1 bookings");
    await search.fill("nobody");
    expect(await text(page, "text-no-history")).toBe("No bookings found matching your search");
    await search.fill("");
    await page.getByTestId("input-date-filter").fill("2026-12-14");
    expect(await text(page, "text-booking-count")).toBe("Total: 1 bookings");
    await page.getByTestId("input-date-filter").fill("2026-12-13");
    expect(await text(page, "text-no-history")).toContain("No booking history yet.");
    await page.getByTestId("button-clear-date").click();
    expect(await text(page, "text-booking-count")).toBe("Total: 11 bookings");
  });
});

describe("analytics", () => {
  it("counts 14:10 and 14:50 under 14:00 and shows the admin's six and four cards", async () => {
    const page = e2e.page;
    await openPage(page, "/analytics", "heading-analytics");
    expect(await page.getByTestId("row-primary-stats").locator(":scope > div").count()).toBe(6);
    expect(await page.getByTestId("row-secondary-stats").locator(":scope > div").count()).toBe(4);
    expect(await text(page, "text-total-revenue")).toBe("₹1150.00");
    await page.getByRole("tab", { name: "Insights" }).click();
    const peak = await text(page, "text-peak-insight");
    expect(peak).toContain("is your busiest hour with 3 bookings");
    // 10:00 has the three-seat group; 12:00 and 14:00 two each, in hour order.
    expect(await text(page, "peak-hour-2")).toMatch(/^#3\s*14:00\s*2 bookings$/);
  });

  it("shows a chart's tooltip in the dark mode's colours, its hour legible", async () => {
    const page = e2e.page;
    await page.getByRole("tab", { name: "Overview" }).click();
    await page.getByTestId("button-toggle-theme").click();
    await expect.poll(() => page.evaluate(() => document.documentElement.className)).toBe("dark");
    const card = page.locator("#hourly-activity-chart");
    await card.locator(".recharts-bar-rectangle").first().hover();
    const tooltip = card.locator(".recharts-default-tooltip");
    await tooltip.waitFor();
    const colours = await tooltip.evaluate((box) => {
      const label = box.querySelector(".recharts-tooltip-label")!;
      return [getComputedStyle(box).backgroundColor, getComputedStyle(label).color];
    });
    // WCAG contrast of the hour against the box.
    const luminance = (css: string) => {
      const [r, g, b] = css
        .match(/[\d.]+/g)!
        .slice(0, 3)
        .map((c) => {
          const v = Number(c) / 255;
          return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
        });
      return 0.2126 * r! + 0.7152 * g! + 0.0722 * b!;
    };
    const [lighter, darker] = colours.map(luminance).sort((a, b) => b - a);
    expect((lighter! + 0.05) / (darker! + 0.05)).toBeGreaterThan(4.5);
    expect(luminance(colours[0]!)).toBeLessThan(0.1);
    await page.getByTestId("button-toggle-theme").click();
    await expect.poll(() => page.evaluate(() => document.documentElement.className)).toBe("light");
  });

  it("saves Hourly Activity as a PNG twice the card's size under its dated name", async () => {
    const page = e2e.page;
    await page.getByRole("tab", { name: "Overview" }).click();
    const card = page.locator("#hourly-activity-chart");
    await card.locator(".recharts-bar-rectangle").first().waitFor();
    const size = await card.evaluate((el) => ({ w: el.scrollWidth, h: el.scrollHeight }));
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByTestId("button-save-hourly-activity").click(),
    ]);
    expect(download.suggestedFilename()).toBe("hourly-activity-2026-12-15.png");
    const png = await readFile((await download.path())!);
    expect(png.subarray(1, 4).toString()).toBe("PNG");
    expect([png.readUInt32BE(16), png.readUInt32BE(20)]).toEqual([size.w * 2, size.h * 2]);
  });

  it("opened again, shows the chart it drew, which still answers the pointer", async () => {
    const page = e2e.page;
    await page.getByRole("tab", { name: "Overview" }).click();
    const firstBar = page.locator("#hourly-activity-chart .recharts-bar-rectangle").first();
    await firstBar.evaluate((bar) => bar.setAttribute("data-drawn-before", ""));
    await openPage(page, "/reports", "page-reports");
    await openPage(page, "/analytics", "heading-analytics");
    await page.locator("#hourly-activity-chart [data-drawn-before]").waitFor();
    // The page shown again is the one drawn before, not a second copy.
    expect(await page.locator("#hourly-activity-chart").count()).toBe(1);
    await firstBar.hover();
    await page.locator("#hourly-activity-chart .recharts-default-tooltip").waitFor();
    expect(await text(page, "text-total-revenue")).toBe("₹1150.00");
  });

  it("tells in a modal when the chart element is gone", async () => {
    const page = e2e.page;
    await page.locator("#hourly-activity-chart").evaluate((el) => el.removeAttribute("id"));
    const messages: string[] = [];
    page.once("dialog", (dialog) => {
      messages.push(dialog.message());
      void dialog.dismiss();
    });
    await page.getByTestId("button-save-hourly-activity").click();
    await expect.poll(() => messages).toEqual(["Chart element not found. Please try again."]);
  });
});

/** Each shown transaction row as [customer, type, seats, method, cash, upi, card, total]. */
const transactionRows = (page: Page) =>
  transactionCells(page, [
    "customer",
    "type",
    "seats",
    "payment-method",
    "cash",
    "upi",
    "card",
    "total",
  ]);

const headers = (page: Page) =>
  page.getByTestId("table-transactions").locator("th").allTextContents();

describe("revenue reports", () => {
  it("daily: figures, merged rows with their parts, payment cards", async () => {
    const page = e2e.page;
    await openPage(page, "/reports", "page-reports");
    await page.locator("[data-testid^='row-transaction-']").first().waitFor();
    expect(await text(page, "text-amount-today's session revenue")).toBe("₹1,150");
    expect(await text(page, "text-amount-total sessions")).toBe("7");
    expect(await text(page, "text-amount-avg session time")).toBe("60 mins");
    expect(await transactionRows(page)).toEqual([
      [MARKUP_NAME, "Individual", "View (1)", "Card", "-", "-", "₹180", "₹180"],
      [FORMULA_NAME, "Individual", "View (1)", "Cash", "₹120", "-", "-", "₹120"],
      ["Kabir", "Group", "View (2)", "Split", "₹150", "₹100", "-", "₹250"],
      ["Asha", "Group", "View (3)", "Split", "₹300", "₹300", "-", "₹600"],
    ]);
    expect(await text(page, "text-amount-cash revenue")).toBe("₹570");
    expect(await text(page, "text-amount-upi/online revenue")).toBe("₹400");
    expect(await text(page, "text-amount-card revenue")).toBe("₹180");
  });

  it("exports the rows as CSV: exact header, 14 fields a line, the guard, no BOM", async () => {
    const page = e2e.page;
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByTestId("button-export-excel").click(),
    ]);
    expect(download.suggestedFilename()).toBe("transactions_report_daily_2026-12-15.csv");
    const bytes = await readFile((await download.path())!);
    expect([...bytes.subarray(0, 3)]).not.toEqual([0xef, 0xbb, 0xbf]);
    const lines = bytes.toString("utf8").split("\n");
    expect(lines[0]).toBe(
      "Date,Customer,Type,Seat/Duration,Session Price (₹),Food (₹),Discount,Bonus," +
        "Payment Method,Cash (₹),UPI (₹),Card (₹),Total (₹),Status",
    );
    expect(lines).toHaveLength(5);
    // Quoted fields hold no line feed here, so a field count is the commas outside quotes + 1.
    for (const line of lines) {
      expect(line.replace(/"(?:[^"]|"")*"/g, "x").split(",")).toHaveLength(14);
    }
    expect(lines[2]).toContain(`"'=HYPERLINK(""x""),""Ravi"""`);
    expect(lines[2]).toContain(`,120,0,"-","-","Cash",120,0,0,120,"paid"`);
  });

  it("prints through a hidden frame: names as text, 13 headers, the footer", async () => {
    const page = e2e.page;
    await page.getByTestId("button-export-pdf").click();
    const frame = page.locator("#print-frame");
    await frame.waitFor({ state: "attached" });
    const printed = await frame.evaluate((el) => {
      const doc = (el as HTMLIFrameElement).contentDocument!;
      return {
        title: doc.title,
        images: doc.querySelectorAll("img").length,
        names: [...doc.querySelectorAll("tbody strong")].map((n) => n.textContent),
        headers: doc.querySelectorAll("th").length,
        text: (doc.body.textContent ?? "").replace(/\s+/g, " "),
      };
    });
    expect(printed.title).toBe("admin - Transaction Report");
    expect(printed.images).toBe(0);
    expect(printed.names).toEqual([MARKUP_NAME, FORMULA_NAME, "Kabir", "Asha"]);
    expect(printed.headers).toBe(13);
    expect(printed.text).toContain("Today's Transaction Report");
    expect(printed.text).toContain("This report contains 4 transaction(s) for today's period");
    await expect
      .poll(async () => (await shownToasts(page)).map((t) => t.title))
      .toContain("Print dialog opened");
    await frame.waitFor({ state: "detached" });
  });

  it("keeps the column choice over a reload; Hide All and reload bring the defaults back", async () => {
    const page = e2e.page;
    await page.getByTestId("button-column-visibility").click();
    await page.getByTestId("checkbox-column-duration").getByRole("checkbox").click();
    await page.keyboard.press("Escape");
    expect(await headers(page)).toContain("Duration");
    await page.reload();
    await openPage(page, "/reports", "page-reports");
    await expect.poll(() => headers(page)).toContain("Duration");
    expect((await headers(page)).slice(0, 5)).toEqual([
      "Date",
      "Customer",
      "Type",
      "Seat/Duration",
      "Duration",
    ]);
    await page.getByTestId("button-column-visibility").click();
    await page.getByTestId("button-hide-all-columns").click();
    await page.keyboard.press("Escape");
    expect(await headers(page)).toEqual([]);
    await page.reload();
    await openPage(page, "/reports", "page-reports");
    await expect.poll(async () => (await headers(page)).length).toBe(12);
    expect(await headers(page)).not.toContain("Duration");
  });

  it("weekly needs both dates; February's month counts 00:30 on the 1st and the 28th", async () => {
    const page = e2e.page;
    await page.getByTestId("tab-weekly").click();
    await page.getByTestId("input-start-date").fill("2026-12-14");
    await expect.poll(() => text(page, "text-amount-total sessions")).toBe("7");
    await page.getByTestId("input-end-date").fill("2026-12-15");
    await expect.poll(() => text(page, "text-amount-total sessions")).toBe("8");
    // The figures and the table are two reads; the table may be drawn a moment later.
    await expect.poll(() => page.locator("[data-testid^='row-transaction-']").count()).toBe(5);

    await page.getByTestId("tab-monthly").click();
    const before = e2e.bridge.calls.length;
    await page.getByTestId("input-select-month").fill("2026-02");
    await expect.poll(() => text(page, "text-amount-total sessions")).toBe("2");
    expect(await text(page, "text-amount-this month's session revenue")).toBe("₹150");
    const ranges = e2e.bridge.calls
      .slice(before)
      .map((c) => JSON.stringify(c.args.values ?? []))
      .filter((v) => v.includes("2026-01-31T18:30:00.000Z"));
    expect(ranges[0]).toContain("2026-02-28T18:29:59.999Z");
  });

  it("retention: four customers, one came back", async () => {
    const page = e2e.page;
    await page.getByTestId("tab-retention").click();
    expect(await text(page, "text-total-customers")).toBe("4");
    expect(await text(page, "card-total-customers")).toContain("3 new, 1 returning");
    expect(await text(page, "text-retention-rate")).toBe("25.0%");
    expect(await text(page, "text-churn-rate")).toBe("75.0%");
    // (200 + 150 + 200 + 180) / 4 customers.
    expect(await text(page, "text-lifetime-value")).toBe("₹183");
    expect(await text(page, "card-lifetime-value")).toContain("1.3 avg visits");
    await page.getByTestId("card-total-customers").click();
    await page.getByTestId("input-search-customers").fill("  kabir ");
    await expect.poll(() => page.getByTestId("row-customer").count()).toBe(1);
    await page.getByTestId("input-search-customers").fill("500001");
    expect(await text(page, "row-customer")).toContain("Asha");
    await page.keyboard.press("Escape");
  });
});

describe("activity log", () => {
  it("folds a burst to 9 and 3 s, counts hidden types, shows chips and plain logout", async () => {
    const page = e2e.page;
    await openPage(page, "/activity-logs", "page-activity-logs");
    await page.getByTestId("row-log-burst-9").waitFor();
    expect(await page.getByTestId("row-log-burst-3").count()).toBe(1);
    expect(await page.getByTestId("row-log-burst-6").count()).toBe(0);
    expect(await page.getByTestId("row-log-burst-0").count()).toBe(0);
    expect(await page.getByTestId("row-log-hidden").count()).toBe(0);
    const total = await e2e.driver.call("plugin:sql|select", {
      db: "sqlite:korvinel_pos.db",
      query: "SELECT COUNT(*) AS n FROM activity_logs",
      values: [],
    });
    const n = (total as { n: number }[])[0]!.n;
    const listed = await page.locator("[data-testid^='row-log-']").count();
    expect(await text(page, "text-log-count")).toBe(`Showing ${listed} of ${n} logs`);
    expect(await text(page, "badge-action-logout")).toBe("logout");
    const offer = await text(page, "row-log-offer");
    expect(offer).toContain("10% off");
    expect(offer).toContain("+1.5h");
  });

  it("filters by role, then Clear Filters resets everything", async () => {
    const page = e2e.page;
    await page.getByTestId("select-role-filter").click();
    await page.getByRole("option", { name: "Staff Only" }).click();
    await page.getByTestId("row-log-logout").waitFor();
    expect(await page.locator("[data-testid^='row-log-']").count()).toBe(1);
    expect(await text(page, "card-filters")).toContain("Filtered");
    await page.getByTestId("button-clear-filters").click();
    await page.getByTestId("row-log-burst-9").waitFor();
    expect(await page.getByTestId("button-clear-filters").count()).toBe(0);
  });
});

describe("analytics for staff", () => {
  it("hides the two revenue cards", async () => {
    const page = e2e.page;
    const staff = await seedUser(e2e.driver, { username: "meera", role: "staff" });
    await page.getByTestId("button-logout").click();
    await waitForSignInPage(page);
    await signIn(page, staff.username, staff.password);
    await expect.poll(() => headerUserText(page)).toBe("meera (staff)");
    await openPage(page, "/analytics", "heading-analytics");
    expect(await page.getByTestId("row-primary-stats").locator(":scope > div").count()).toBe(5);
    expect(await page.getByTestId("row-secondary-stats").locator(":scope > div").count()).toBe(3);
    expect(await page.getByTestId("text-total-revenue").count()).toBe(0);
  });
});

describe("failed reads", () => {
  it("show the empty display and a destructive toast naming the failure", async () => {
    const page = e2e.page;
    await e2e.goto("/");
    await page.getByTestId("page-dashboard").waitFor();
    e2e.bridge.override = (cmd, args) =>
      cmd === "plugin:sql|select" && String(args.query).includes("FROM booking_history")
        ? { ok: false, error: "disk I/O error" }
        : undefined;
    try {
      await openPage(page, "/history", "text-no-history");
      await expect
        .poll(async () => (await shownToasts(page)).find((t) => t.title.startsWith("Could not")))
        .toEqual({ title: "Could not load booking history", description: "disk I/O error" });
      expect(await text(page, "text-no-history")).toContain("No booking history yet.");
    } finally {
      e2e.bridge.override = null;
    }
  });
});
