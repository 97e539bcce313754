import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { cafeTime } from "./harness/clock";
import { createE2ESession } from "./harness/e2e-session";
import { shownToasts } from "./harness/screens";
import { executeSql, seedCategory, selectRows } from "./harness/seed";
import { openPage, openSignedIn } from "./reports-fixtures";

// Predictive maintenance over a seeded usage history: a high, a medium and a
// low risk seat with their exact texts, issue reports and a service.

const e2e = createE2ESession({ mode: "desktop" });
const NOW = "2026-12-15T18:00";
const DAY = 86_400_000;

/** `sessions` archived sessions of `hours` each on one PS5 seat, a day apart, long ago. */
async function seedUsage(seat: number, sessions: number, hours: number) {
  await executeSql(
    e2e.driver,
    `WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $1 - 1)
     INSERT INTO booking_history (id, booking_id, category, seat_number, seat_name,
       customer_name, start_time, end_time, price, status, booking_type, payment_method,
       payment_status, created_at, archived_at)
     SELECT 'u' || $2 || '-' || i, 'ub' || $2 || '-' || i, 'PS5', $2, 'PS5-' || $2, 'Member 9',
       strftime('%Y-%m-%dT%H:%M:%fZ', '2026-06-01T04:30:00Z', '-' || i || ' days'),
       strftime('%Y-%m-%dT%H:%M:%fZ', '2026-06-01T04:30:00Z', '-' || i || ' days',
         '+' || ($3 * 60) || ' minutes'),
       '100', 'completed', '[]', 'cash', 'paid',
       strftime('%Y-%m-%dT%H:%M:%fZ', '2026-06-01T04:30:00Z', '-' || i || ' days'),
       strftime('%Y-%m-%dT%H:%M:%fZ', '2026-06-01T04:30:00Z', '-' || i || ' days')
     FROM n`,
    // Bound numbers arrive as floating point; the seat goes as text so names read "PS5-1".
    [sessions, String(seat), hours],
  );
}

const card = (page: Page, seat: string) => page.getByTestId(`card-device-PS5-${seat}`);
const cardText = async (page: Page, seat: string) =>
  ((await card(page, seat).textContent()) ?? "").replace(/\s+/g, " ");

beforeAll(async () => {
  await seedCategory(e2e.driver, "PS5", 3);
  await seedUsage(1, 101, 5);
  await seedUsage(2, 60, 3.5);
  const serviced = new Date(cafeTime(NOW).getTime() - 61 * DAY - 3_600_000).toISOString();
  await executeSql(
    e2e.driver,
    `INSERT INTO device_maintenance (id, category, seat_name, last_maintenance_date,
       issues_reported, status) VALUES ('m1', 'PS5', 'PS5-1', $1, 4, 'healthy'),
       ('m2', 'PS5', 'PS5-2', NULL, 2, 'healthy')`,
    [serviced],
  );
  await openSignedIn(e2e, NOW);
});

describe("predictive maintenance", () => {
  it("scores the three seats high, medium and low with their texts", async () => {
    const page = e2e.page;
    await openPage(page, "/ai-maintenance", "text-page-title");
    const body = ((await page.getByTestId("page-ai-maintenance").textContent()) ?? "").replace(
      /\s+/g,
      " ",
    );
    expect(body).toContain("High Risk (1)");
    expect(body).toContain("Medium (1)");
    expect(body).toContain("Healthy (1)");
    expect(body).toContain("1 device(s) require immediate attention");
    expect(body).toContain("Schedule preventive maintenance for 1 device(s)");

    const high = await cardText(page, "PS5-1");
    expect(high).toContain("High Risk");
    expect(high).toContain("505.0h");
    expect(high).toContain("61d ago");
    expect(high).toContain("High usage (505h) with 4 reported issues. Last serviced 61 days ago.");
    expect(high).toContain("Schedule immediate maintenance check.");
    expect(high).toContain("Est. 7 days until next service");

    const medium = await cardText(page, "PS5-2");
    expect(medium).toContain("Medium Risk");
    expect(medium).toContain(
      "Moderate usage (210h) with 60 sessions. Consider preventive maintenance.",
    );
    expect(medium).toContain("Plan maintenance within next 2-4 weeks.");
    expect(medium).toContain("Est. 21 days until next service");
    expect(medium).toContain("Never");

    const low = await cardText(page, "PS5-3");
    expect(low).toContain("Low Risk");
    expect(low).toContain("Normal usage (0h). Device health appears stable.");
    expect(low).toContain("Continue regular monitoring.");
    expect(low).toContain("Est. 60 days until next service");
  });

  it("reports a glitch, then a repair: suggestions shown, issues counted, status stored", async () => {
    const page = e2e.page;
    await page.getByTestId("button-report-glitch-PS5-PS5-3").click();
    await expect
      .poll(async () => (await shownToasts(page)).map((t) => t.description))
      .toContain(
        "Glitch reported. Try restarting the device. If issue persists, schedule maintenance.",
      );
    await expect.poll(() => cardText(page, "PS5-3")).toMatch(/Issues\s*1/);
    await page.getByTestId("button-report-repair-PS5-PS5-3").click();
    await expect
      .poll(async () => (await shownToasts(page)).map((t) => t.description))
      .toContain("Repair issue logged. Consider scheduling a technician visit soon.");
    await expect.poll(() => cardText(page, "PS5-3")).toMatch(/Issues\s*2/);
    const [row] = await selectRows<{ status: string; issues_reported: number }>(
      e2e.driver,
      "SELECT status, issues_reported FROM device_maintenance WHERE seat_name = 'PS5-3'",
    );
    expect(row).toEqual({ status: "needs_repair", issues_reported: 2 });
  });

  it("marks a seat maintained: 0d ago, the same day reported", async () => {
    const page = e2e.page;
    await page.getByTestId("button-mark-maintained-PS5-PS5-1").click();
    await expect
      .poll(async () => (await shownToasts(page)).map((t) => t.title))
      .toContain("Status Updated");
    await expect.poll(() => cardText(page, "PS5-1")).toContain("0d ago");
    expect(await cardText(page, "PS5-1")).toContain("Last serviced 0 days ago.");
    const [row] = await selectRows<{ status: string; issues_reported: number; notes: string }>(
      e2e.driver,
      "SELECT status, issues_reported, maintenance_notes AS notes FROM device_maintenance WHERE id = 'm1'",
    );
    expect(row).toEqual({
      status: "healthy",
      issues_reported: 4,
      notes: "Maintenance completed via predictions",
    });
  });
});
