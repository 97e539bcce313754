import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { mainList, openDashboard, rowAction, seedBooking } from "./bookings-fixtures";
import { createE2ESession } from "./harness/e2e-session";
import { shownToasts } from "./harness/screens";
import { seedCategory } from "./harness/seed";
import { openPage, shownText as text } from "./reports-fixtures";

// Reports and Analytics seen first, then a write on the dashboard: going back
// shows its effect at once, not after the cache's 30 seconds. The page's clock
// is held, so a page that was not told would show its old figures for good.

const e2e = createE2ESession({ mode: "desktop" });
const ids: Record<string, string> = {};

async function openInsights(page: Page): Promise<void> {
  await openPage(page, "/analytics", "heading-analytics");
  await page.getByRole("tab", { name: "Insights" }).click();
}

/** The traffic prediction's "Total Predicted" visitors. */
const totalPredicted = (page: Page) =>
  page
    .getByText("Total Predicted", { exact: true })
    .locator("xpath=following-sibling::p")
    .textContent()
    .then((t) => (t ?? "").trim());

const soon = { timeout: 5_000 };

beforeAll(async () => {
  await seedCategory(e2e.driver, "PC", 4);
  ids.paid = await seedBooking(e2e, {
    seat: 1,
    customer: "Nisha",
    from: "2026-12-15T08:30",
    to: "2026-12-15T09:30",
    status: "completed",
    price: "100",
    paymentStatus: "paid",
    paymentMethod: "cash",
  });
  ids.running = await seedBooking(e2e, {
    seat: 2,
    customer: "Omar",
    from: "2026-12-15T09:45",
    to: "2026-12-15T11:45",
    price: "70",
  });
  await openDashboard(e2e, "2026-12-15T10:00");
});

describe("after a write on the dashboard", () => {
  it("Reports and Analytics show the booking Refresh List archived", async () => {
    const page = e2e.page;
    await openPage(page, "/reports", "page-reports");
    await expect.poll(() => text(page, "text-amount-total sessions")).toBe("0");
    await openInsights(page);
    await expect.poll(() => totalPredicted(page)).toBe("0");

    await openPage(page, "/", "page-dashboard");
    await page.getByTestId("button-refresh-list").click();
    await expect
      .poll(async () => (await shownToasts(page)).map((t) => t.description))
      .toContain("1 booking(s) moved to history");

    await openPage(page, "/reports", "page-reports");
    await expect.poll(() => text(page, "text-amount-total sessions"), soon).toBe("1");
    expect(await text(page, "text-amount-cash revenue")).toBe("₹100");
    await openInsights(page);
    await expect.poll(() => totalPredicted(page), soon).toBe("1");
  });

  it("Analytics leaves out a booking deleted on the dashboard", async () => {
    const page = e2e.page;
    await expect.poll(() => text(page, "text-total-revenue")).toBe("₹170.00");
    await openPage(page, "/", "page-dashboard");
    await mainList(page).getByTestId(`badge-device-${ids.running}`).first().waitFor();
    await rowAction(page, ids.running!, "Delete Entry");
    await page.getByTestId("button-confirm-end").click();
    await expect
      .poll(async () => (await shownToasts(page)).map((t) => t.title))
      .toContain("Booking Deleted");

    await openPage(page, "/analytics", "heading-analytics");
    await expect.poll(() => text(page, "text-total-revenue"), soon).toBe("₹100.00");
  });
});
