import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { cafeTime } from "./harness/clock";
import { signInAtCafeTime, stepClockTo } from "./dashboard-clock";
import { createE2ESession } from "./harness/e2e-session";
import { shownToasts } from "./harness/screens";
import { seedAdministrator, seedCategory, seedPriceTier, selectRows } from "./harness/seed";

// The seat dashboard over the real SQL bridge: walk-ins priced from the
// category's tiers, a manual discount, a group over three seats, an overlap
// refused with the storage's message, pause and resume, and an end with its
// confirmation. Rows are read back through the driver.

const e2e = createE2ESession({ mode: "desktop" });

interface BookingRow {
  id: string;
  seat_number: number;
  customer_name: string;
  price: string;
  status: string;
  start_time: string;
  end_time: string;
  group_id: string | null;
  group_code: string | null;
  booking_type: string;
  manual_discount_percentage: number | null;
  paused_remaining_time: number | null;
}

const rows = () =>
  selectRows<BookingRow>(e2e.driver, "SELECT * FROM bookings ORDER BY seat_number, start_time");

beforeAll(async () => {
  const admin = await seedAdministrator(e2e.driver);
  await seedCategory(e2e.driver, "PC", 6);
  for (const [duration, price] of [
    ["30 mins", "40"],
    ["1 hour", "70"],
    ["2 hours", "130"],
  ] as const) {
    await seedPriceTier(e2e.driver, { category: "PC", duration, price });
  }
  // Tall enough that the toasts in the corner never cover a row's menu button.
  await e2e.page.setViewportSize({ width: 1400, height: 1800 });
  await signInAtCafeTime(e2e, admin, "2026-12-15T10:00");
});

async function choose(page: Page, trigger: string, option: string): Promise<void> {
  await page.getByTestId(trigger).click();
  await page.getByTestId(option).click();
}

async function openWalkIn(page: Page, seats: number[], durationSteps: number): Promise<void> {
  await page.getByTestId("button-add-booking").click();
  await page.getByTestId("dialog-add-booking").waitFor();
  await choose(page, "select-category", "option-pc");
  for (const seat of seats) await page.getByTestId(`checkbox-seat-${seat}`).click();
  for (let i = 0; i < durationSteps; i += 1) {
    await page.getByTestId("button-increase-duration").click();
  }
}

async function fillCustomer(page: Page, seat: number, name: string, phone = ""): Promise<void> {
  await page.getByTestId(`tab-device-${seat}`).click();
  await page.getByTestId(`input-customer-name-${seat}`).fill(name);
  if (phone) await page.getByTestId(`input-whatsapp-${seat}`).fill(phone);
}

/** Picks an entry of a booking row's actions menu. */
async function rowAction(page: Page, id: string, item: string): Promise<void> {
  await page.getByTestId(`button-actions-booking-${id}`).click();
  // The menu can open partly past the window's edge while the page settles;
  // the item's own click handler is what picks it.
  await page.getByRole("menuitem", { name: item, exact: true }).dispatchEvent("click");
}

async function confirmBooking(page: Page): Promise<void> {
  await page.getByTestId("button-confirm-booking").click();
  await page.getByTestId("dialog-add-booking").waitFor({ state: "detached" });
}

describe("the seat dashboard", () => {
  it("books a 90-minute walk-in at the 30-minute tier's rate", async () => {
    const page = e2e.page;
    await expect.poll(() => page.getByTestId("text-availability-pc").textContent()).toBe("6");
    await openWalkIn(page, [1], 2);
    await expect(page.getByTestId("text-price").textContent()).resolves.toBe("Price: ₹120");
    await fillCustomer(page, 1, "Asha", "9876543210");
    // The toast goes after 5 s, so it is checked first, while the rest settles.
    await page.getByTestId("button-confirm-booking").click();
    await expect
      .poll(() => shownToasts(page))
      .toContainEqual({
        title: "Booking Added",
        description: "PC-1 booked for Asha",
      });
    await page.getByTestId("dialog-add-booking").waitFor({ state: "detached" });
    await expect.poll(rows).toHaveLength(1);
    const [row] = await rows();
    expect(row).toMatchObject({
      seat_number: 1,
      customer_name: "Asha",
      price: "120",
      status: "running",
      group_code: null,
      booking_type: '["walk-in"]',
    });
    // The page's clock keeps the offset it measured at start, a few milliseconds at most.
    expect(
      Math.abs(Date.parse(row!.start_time) - cafeTime("2026-12-15T10:00").getTime()),
    ).toBeLessThan(1000);
    expect(Date.parse(row!.end_time) - Date.parse(row!.start_time)).toBe(90 * 60_000);
    await expect.poll(() => page.getByTestId("text-availability-pc").textContent()).toBe("5");
  });

  it("bills a 15 % discount on the 2-hour tier as 111 per seat", async () => {
    const page = e2e.page;
    await openWalkIn(page, [2], 3);
    await page.getByTestId("button-toggle-addons").click();
    await page.getByTestId("input-manual-discount").fill("15");
    const summary = page.getByTestId("card-price-summary");
    await expect(summary.getByTestId("text-original-price").textContent()).resolves.toBe("₹130");
    await expect(summary.getByTestId("text-discount-amount").textContent()).resolves.toBe("-₹19");
    await expect(summary.getByTestId("text-total-amount").textContent()).resolves.toBe("₹111");
    await fillCustomer(page, 2, "Ravi");
    await confirmBooking(page);
    await expect
      .poll(async () => (await rows()).find((r) => r.seat_number === 2))
      .toMatchObject({
        price: "111",
        manual_discount_percentage: 15,
        status: "running",
      });
  });

  it("books three seats as one group sharing one group code", async () => {
    const page = e2e.page;
    await openWalkIn(page, [3, 4, 5], 1);
    await fillCustomer(page, 3, "Kiran");
    await expect(page.getByTestId("button-confirm-booking").textContent()).resolves.toBe(
      "Add Booking (3 devices)",
    );
    await confirmBooking(page);
    await expect.poll(async () => (await rows()).filter((r) => r.group_code)).toHaveLength(3);
    const group = (await rows()).filter((r) => r.group_code);
    const code = group[0]!.group_code!;
    expect(code).toMatch(/^GRP-[0-9A-Z]+-[0-9A-Z]{1,6}$/);
    expect(
      group.map((r) => [r.seat_number, r.customer_name, r.group_id, r.group_code, r.price]),
    ).toEqual([
      [3, "Kiran", code, code, "70"],
      [4, "Member 2", code, code, "70"],
      [5, "Member 3", code, code, "70"],
    ]);
    expect(await selectRows(e2e.driver, "SELECT id FROM session_groups")).toEqual([]);

    // End All asks first, naming the group and its seats, then ends all three.
    await page.getByTestId(`button-actions-session-${code}`).click();
    await page.getByRole("menuitem", { name: "End All", exact: true }).click();
    const ask = page.getByTestId("dialog-confirm-session");
    await expect(ask.textContent()).resolves.toContain(`group ${code} (PC-3, PC-4, PC-5)`);
    await page.getByTestId("button-confirm-session-action").click();
    await expect
      .poll(async () => (await rows()).filter((r) => r.group_code).map((r) => r.status))
      .toEqual(["completed", "completed", "completed"]);
    await expect
      .poll(() => shownToasts(page))
      .toContainEqual({ title: "Group ended", description: "3 sessions ended" });
  });

  it("refuses free time that runs into the seat's upcoming booking with the storage's message", async () => {
    // The dialog and the dashboard check the booked span; only the storage
    // adds the free time to the end, so it is the one that refuses.
    const page = e2e.page;
    const start = cafeTime("2026-12-15T10:40").toISOString();
    const end = cafeTime("2026-12-15T11:40").toISOString();
    await selectRows(e2e.driver, "SELECT 1"); // the database is loaded
    await e2e.driver.call("plugin:sql|execute", {
      db: "sqlite:korvinel_pos.db",
      query:
        "INSERT INTO bookings (id, booking_code, category, seat_number, seat_name, customer_name, start_time, end_time, price, status, booking_type, created_at) VALUES ('up-6', 'BK-UP6', 'PC', 6, 'PC-6', 'Later', $1, $2, '70', 'upcoming', '[\"upcoming\"]', $3)",
      values: [start, end, new Date().toISOString()],
    });
    await page.keyboard.press("Control+r");
    await expect.poll(() => page.getByTestId("row-booking-up-6").count()).toBe(1);
    await openWalkIn(page, [6], 0);
    await page.getByTestId("button-toggle-addons").click();
    await page.getByTestId("input-manual-free-hours-min").fill("30");
    await fillCustomer(page, 6, "Dev");
    // The toast goes after 5 s: it is looked for at once, before the dialog's exit.
    await page.getByTestId("button-confirm-booking").click();
    await expect
      .poll(() => shownToasts(page))
      .toContainEqual({
        title: "Booking Failed",
        description:
          "PC-6 has an upcoming booking at 10:40 am. This booking cannot extend beyond that time.",
      });
    await page.getByTestId("dialog-add-booking").waitFor({ state: "detached" });
    expect((await rows()).filter((r) => r.seat_number === 6).map((r) => r.id)).toEqual(["up-6"]);
  });

  it("pauses and resumes a session keeping its remaining time", async () => {
    const page = e2e.page;
    const [asha] = (await rows()).filter((r) => r.seat_number === 1);
    const id = asha!.id;
    const row = page.getByTestId(`row-booking-${id}`);
    await stepClockTo(page, "2026-12-15T10:00", "2026-12-15T11:27");
    // By 11:27 the status ticker has started PC-6's 10:40 booking, which moves
    // to the top of the list; the rows are acted on once they stand still.
    await expect
      .poll(async () => (await rows()).find((r) => r.id === "up-6")?.status)
      .toBe("running");
    await expect
      .poll(() => page.getByTestId("row-booking-up-6").getByTestId("badge-running").count())
      .toBe(1);
    await rowAction(page, id, "Pause");
    await expect.poll(async () => (await rows()).find((r) => r.id === id)?.status).toBe("paused");
    const paused = (await rows()).find((r) => r.id === id)!;
    expect(Math.abs(paused.paused_remaining_time! - 3 * 60_000)).toBeLessThan(1000);
    await expect.poll(() => row.textContent()).toContain("Paused");

    await stepClockTo(page, "2026-12-15T11:27", "2026-12-15T11:37");
    await rowAction(page, id, "Resume");
    await expect.poll(async () => (await rows()).find((r) => r.id === id)?.status).toBe("running");
    const resumed = (await rows()).find((r) => r.id === id)!;
    expect(
      Math.abs(Date.parse(resumed.end_time) - cafeTime("2026-12-15T11:40").getTime()),
    ).toBeLessThan(1000);
    expect(resumed.paused_remaining_time).toBeNull();
  });

  it("ends a session only after its confirmation", async () => {
    const page = e2e.page;
    const ravi = (await rows()).find((r) => r.seat_number === 2)!;
    await rowAction(page, ravi.id, "End");
    // The backdrop and the panel leave in the same frame: a backdrop gone
    // before its panel would come back after it, over it, when the dialog
    // opens again at once, and its buttons could not be pressed.
    await page.evaluate(() => {
      const seen: string[] = [];
      (window as unknown as { __dialogFrames: string[] }).__dialogFrames = seen;
      const sample = () => {
        const overlay = document.querySelector("[data-slot='alert-dialog-overlay']") !== null;
        const panel = document.querySelector("[data-slot='alert-dialog-content']") !== null;
        seen.push(`${overlay ? "backdrop" : "-"} ${panel ? "panel" : "-"}`);
        if (overlay || panel) requestAnimationFrame(sample);
      };
      requestAnimationFrame(sample);
    });
    await page.getByTestId("button-cancel-end").click();
    await page.getByTestId("dialog-end-session").waitFor({ state: "detached" });
    expect(
      await page.evaluate(() => (window as unknown as { __dialogFrames: string[] }).__dialogFrames),
    ).not.toContain("- panel");
    expect((await rows()).find((r) => r.id === ravi.id)?.status).toBe("running");
    await rowAction(page, ravi.id, "End");
    await page.getByTestId("button-confirm-end").click();
    await expect
      .poll(async () => (await rows()).find((r) => r.id === ravi.id)?.status)
      .toBe("completed");
    const ended = (await rows()).find((r) => r.id === ravi.id)!;
    expect(
      Math.abs(Date.parse(ended.end_time) - cafeTime("2026-12-15T11:37").getTime()),
    ).toBeLessThan(1000);
    await expect
      .poll(() => shownToasts(page))
      .toContainEqual({
        title: "Session Ended",
        description: "PC-2 - Ravi session ended",
      });
  });

  it("hides completed bookings from the tabs with H and shows them again", async () => {
    const page = e2e.page;
    const allTab = page.getByTestId("tab-all-in-one");
    const walkInTab = page.getByTestId("tab-walk-in");
    await expect.poll(() => allTab.textContent()).toMatch(/\(6\)$/);
    await page.locator("body").press("h");
    await expect.poll(() => allTab.textContent()).toMatch(/\(2\)$/);
    await expect.poll(() => walkInTab.textContent()).toMatch(/\(2\)$/);
    await page.locator("body").press("h");
    await expect.poll(() => allTab.textContent()).toMatch(/\(6\)$/);
  });
});
