import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { cafeTime } from "./harness/clock";
import { signInAtCafeTime, stepClockTo } from "./dashboard-clock";
import { createE2ESession } from "./harness/e2e-session";
import { shownToasts } from "./harness/screens";
import {
  seedAdministrator,
  seedCategory,
  seedHappyHourWindow,
  seedPriceTier,
  selectRows,
} from "./harness/seed";

// Happy hours on the dashboard: a walk-in inside the window takes the
// happy-hour price, but a length whose happy-hour price is ₹0 is priced as
// outside happy hours; an upcoming happy-hour booking stays upcoming until its
// slot, then the ticker starts it and, past its end, expires it with the
// toast. The dialog refuses a seat whose upcoming booking overlaps.

const e2e = createE2ESession({ mode: "desktop" });

interface BookingRow {
  id: string;
  seat_number: number;
  customer_name: string;
  price: string;
  status: string;
  start_time: string;
  end_time: string;
  booking_type: string;
}

const rows = () =>
  selectRows<BookingRow>(e2e.driver, "SELECT * FROM bookings ORDER BY seat_number");
const seat = async (n: number) => (await rows()).find((r) => r.seat_number === n);

beforeAll(async () => {
  const admin = await seedAdministrator(e2e.driver);
  await seedCategory(e2e.driver, "PC", 4);
  await seedPriceTier(e2e.driver, { category: "PC", duration: "1 hour", price: "70" });
  await seedPriceTier(e2e.driver, { category: "PC", duration: "2 hours", price: "130" });
  await seedPriceTier(e2e.driver, {
    category: "PC",
    duration: "1 hour",
    price: "50",
    happyHours: true,
  });
  await seedHappyHourWindow(e2e.driver, "PC", "14:00", "17:00");
  // VR's hour has no happy-hour price; its half hour has one.
  await seedCategory(e2e.driver, "VR", 2);
  await seedPriceTier(e2e.driver, { category: "VR", duration: "30 mins", price: "35" });
  await seedPriceTier(e2e.driver, { category: "VR", duration: "1 hour", price: "60" });
  const vrHappy = { category: "VR", happyHours: true };
  await seedPriceTier(e2e.driver, { ...vrHappy, duration: "1 hour", price: "0" });
  await seedPriceTier(e2e.driver, { ...vrHappy, duration: "30 mins", price: "40" });
  await seedHappyHourWindow(e2e.driver, "VR", "14:00", "17:00");
  await signInAtCafeTime(e2e, admin, "2026-12-15T15:00");
});

async function choose(page: Page, trigger: string, option: string): Promise<void> {
  await page.getByTestId(trigger).click();
  await page.getByTestId(option).click();
}

async function openDialog(page: Page): Promise<void> {
  await page.getByTestId("button-add-booking").click();
  await page.getByTestId("dialog-add-booking").waitFor();
}

async function confirmBooking(page: Page): Promise<void> {
  await page.getByTestId("button-confirm-booking").click();
  await page.getByTestId("dialog-add-booking").waitFor({ state: "detached" });
}

describe("happy hours", () => {
  it("prices a walk-in inside the window from the happy-hour tiers", async () => {
    const page = e2e.page;
    await openDialog(page);
    await choose(page, "select-category", "option-pc");
    await page.getByTestId("checkbox-seat-1").click();
    await page.getByTestId("button-increase-duration").click();
    const box = page.getByTestId("checkbox-use-happy-hours-pricing-walk-in");
    await expect.poll(() => box.getAttribute("data-state")).toBe("checked");
    await expect(page.getByTestId("text-total-amount").textContent()).resolves.toBe("₹50");
    await expect(page.getByTestId("text-summary-duration").textContent()).resolves.toBe(
      "for 1 hour (Happy Hours)",
    );
    await page.getByTestId("input-customer-name-1").fill("Asha");
    await confirmBooking(page);
    await expect
      .poll(() => seat(1))
      .toMatchObject({
        price: "50",
        status: "running",
        booking_type: '["walk-in","happy-hours"]',
      });
  });

  it("prices a length whose happy-hour price is ₹0 by the regular tiers", async () => {
    const page = e2e.page;
    await openDialog(page);
    await choose(page, "select-category", "option-vr");
    await page.getByTestId("checkbox-seat-1").click();
    const box = page.getByTestId("checkbox-use-happy-hours-pricing-walk-in");
    await expect.poll(() => box.getAttribute("data-state")).toBe("checked");
    await expect(page.getByTestId("text-summary-duration").textContent()).resolves.toBe(
      "for 30 mins (Happy Hours)",
    );
    expect(await page.getByTestId("text-total-amount").textContent()).toBe("₹40");
    await page.getByTestId("button-increase-duration").click();
    await expect(page.getByTestId("text-summary-duration").textContent()).resolves.toBe(
      "for 1 hour",
    );
    expect(await page.getByTestId("text-total-amount").textContent()).toBe("₹60");
    expect(await page.getByTestId("text-price").textContent()).toBe("Price: ₹60");
    expect(await box.count()).toBe(0);
    await page.getByTestId("input-customer-name-1").fill("Neha");
    await confirmBooking(page);
    await expect
      .poll(async () => (await rows()).find((r) => r.customer_name === "Neha"))
      .toMatchObject({ seat_number: 1, price: "60", booking_type: '["walk-in"]' });
  });

  it("keeps an upcoming happy-hour booking upcoming until its slot", async () => {
    const page = e2e.page;
    await openDialog(page);
    await page.getByTestId("radio-upcoming").click();
    await page.getByTestId("button-increase-duration").click();
    await page.getByTestId("button-select-date").click();
    await page.locator('td[data-day="2026-12-15"] button').click();
    await choose(page, "select-time-slot", "option-timeslot-16:00-17:00");
    await choose(page, "select-category", "option-pc");
    await page.getByTestId("checkbox-seat-2").click();
    await page.getByTestId("input-customer-name-2").fill("Ravi");
    await page.getByTestId("input-whatsapp-2").fill("9876543210");
    const box = page.getByTestId("checkbox-use-happy-hours-pricing");
    await expect.poll(() => box.getAttribute("data-state")).toBe("checked");
    await expect(page.getByTestId("text-price").textContent()).resolves.toBe(
      "Price: ₹50 for 1 hour (Happy Hours)",
    );
    await confirmBooking(page);
    await expect
      .poll(() => seat(2))
      .toMatchObject({
        customer_name: "Ravi",
        price: "50",
        status: "upcoming",
        booking_type: '["upcoming","happy-hours"]',
      });
    const row = (await seat(2))!;
    expect(Date.parse(row.start_time)).toBe(cafeTime("2026-12-15T16:00").getTime());
    expect(Date.parse(row.end_time)).toBe(cafeTime("2026-12-15T17:00").getTime());
    // Two ticks later it is still waiting for its slot.
    await page.waitForTimeout(11_000);
    expect((await seat(2))?.status).toBe("upcoming");
  });

  it("refuses a walk-in that would run into that upcoming booking", async () => {
    const page = e2e.page;
    await openDialog(page);
    await choose(page, "select-category", "option-pc");
    await page.getByTestId("checkbox-seat-2").click();
    // Straight to two hours: no happy-hour tier for them, so the regular one prices it.
    await page.getByTestId("input-hours").fill("2");
    await page.getByTestId("input-minutes").fill("0");
    await expect(page.getByTestId("text-price").textContent()).resolves.toBe("Price: ₹130");
    await page.getByTestId("input-customer-name-2").fill("Dev");
    await page.getByTestId("button-confirm-booking").click();
    await expect
      .poll(async () => (await shownToasts(page)).find((t) => t.title === "Seat unavailable"))
      .toMatchObject({
        description: expect.stringMatching(
          /^PC-2 has an overlapping booking at 4:00\s?(PM|pm)\. This group booking cannot be created\.$/,
        ),
      });
    await page.getByTestId("button-cancel-booking").click();
    expect((await rows()).filter((r) => r.seat_number === 2)).toHaveLength(1);
  });

  it("starts the booking at its slot and expires it after its end with the toast", async () => {
    const page = e2e.page;
    await stepClockTo(page, "2026-12-15T15:00", "2026-12-15T16:00:30");
    await expect.poll(async () => (await seat(2))?.status, { timeout: 20_000 }).toBe("running");
    await stepClockTo(page, "2026-12-15T16:00:30", "2026-12-15T17:01");
    await expect.poll(async () => (await seat(2))?.status, { timeout: 20_000 }).toBe("expired");
    await expect
      .poll(() => shownToasts(page))
      .toContainEqual({
        title: "Timer Expired",
        description: "PC-2 - Ravi's session has ended",
      });
    const row = (await seat(2))!;
    expect(Date.parse(row.end_time)).toBe(cafeTime("2026-12-15T17:00").getTime());
  });
});
