import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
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

// The add-booking dialog against the clock and a happy-hour list that does
// not cover every length: PC is 30 min ₹40 and 1 hour ₹70, in happy hours
// (14:00 to 17:00) 1 hour ₹50. The form stays open while the clock moves.

const e2e = createE2ESession({ mode: "desktop" });

interface BookingRow {
  seat_number: number;
  price: string;
  status: string;
  booking_type: string;
}

const seat = async (n: number) =>
  (
    await selectRows<BookingRow>(e2e.driver, "SELECT * FROM bookings WHERE seat_number = $1", [n])
  )[0];

beforeAll(async () => {
  const admin = await seedAdministrator(e2e.driver);
  await seedCategory(e2e.driver, "PC", 4);
  await seedPriceTier(e2e.driver, { category: "PC", duration: "30 mins", price: "40" });
  await seedPriceTier(e2e.driver, { category: "PC", duration: "1 hour", price: "70" });
  await seedPriceTier(e2e.driver, {
    category: "PC",
    duration: "1 hour",
    price: "50",
    happyHours: true,
  });
  await seedHappyHourWindow(e2e.driver, "PC", "14:00", "17:00");
  await signInAtCafeTime(e2e, admin, "2026-12-15T13:58", "2026-12-15T13:59:30");
});

async function choose(page: Page, trigger: string, option: string): Promise<void> {
  await page.getByTestId(trigger).click();
  await page.getByTestId(option).click();
}

// The form outlives the dialog, so each step starts from whatever the last
// one left: a walk-in on PC with only the given seat chosen.
async function openWalkIn(page: Page, seatNumber: number, name: string): Promise<void> {
  await openDialog(page);
  await page.getByTestId("radio-walk-in").click();
  if (!(await page.getByTestId("select-category").textContent())?.includes("PC")) {
    await choose(page, "select-category", "option-pc");
  }
  await onlySeat(page, seatNumber);
  await halfHour(page);
  await page.getByTestId(`input-customer-name-${seatNumber}`).fill(name);
}

async function openDialog(page: Page): Promise<void> {
  const dialog = page.getByTestId("dialog-add-booking");
  // Escape closes a list open in the dialog first, then the dialog. A closing
  // dialog stays in the document until its animation ends, so it is told
  // from an open one by its state, and Cancel is pressed only on an open one.
  const open = page.locator('[data-testid="dialog-add-booking"][data-state="open"]');
  for (let i = 0; i < 3 && (await open.count()) > 0; i += 1) await page.keyboard.press("Escape");
  if ((await open.count()) > 0) await page.getByTestId("button-cancel-booking").click();
  await dialog.waitFor({ state: "detached" });
  await page.getByTestId("button-add-booking").click();
  await dialog.waitFor();
}

async function halfHour(page: Page): Promise<void> {
  await page.getByTestId("input-hours").fill("0");
  await page.getByTestId("input-minutes").fill("30");
}

async function onlySeat(page: Page, seatNumber: number): Promise<void> {
  const chosen = page.locator('[data-testid^="checkbox-seat-"][data-state="checked"]');
  while ((await chosen.count()) > 0) await chosen.first().click();
  await page.getByTestId(`checkbox-seat-${seatNumber}`).click();
}

let wall = "2026-12-15T13:59:30";
/** Moves the page's clock forward to the café's wall time, a step at a time. */
async function moveClockTo(page: Page, to: string): Promise<void> {
  await stepClockTo(page, wall, to);
  wall = to;
}

const text = (page: Page, testId: string) => page.getByTestId(testId).textContent();

describe("add-booking dialog and the clock", () => {
  it("prices a walk-in filled in before the window opens at the happy-hour price in force at confirmation", async () => {
    const page = e2e.page;
    await openWalkIn(page, 1, "Asha");
    await page.getByTestId("button-increase-duration").click();
    await expect(text(page, "text-total-amount")).resolves.toBe("₹70");
    // Nobody touches the form while the window opens.
    await moveClockTo(page, "2026-12-15T14:00:05");
    await expect.poll(() => text(page, "text-total-amount")).toBe("₹50");
    await expect(text(page, "text-summary-duration")).resolves.toBe("for 1 hour (Happy Hours)");
    await page.getByTestId("button-confirm-booking").click();
    await page.getByTestId("dialog-add-booking").waitFor({ state: "detached" });
    await expect
      .poll(() => seat(1))
      .toMatchObject({ price: "50", booking_type: '["walk-in","happy-hours"]' });
  });

  it("prices every length in happy hours, from the happy-hour tier where there is one and the regular tier elsewhere", async () => {
    const page = e2e.page;
    await moveClockTo(page, "2026-12-15T15:00");
    await openWalkIn(page, 2, "Ravi");
    const box = page.getByTestId("checkbox-use-happy-hours-pricing-walk-in");
    const noPricing = page.getByTestId("text-no-pricing");
    const plus = page.getByTestId("button-increase-duration");
    const minus = page.getByTestId("button-decrease-duration");
    const steps: Array<[step: () => Promise<void>, total: string, happy: boolean]> = [
      [async () => undefined, "₹40", false],
      [() => plus.click(), "₹50", true],
      [() => plus.click(), "₹120", false],
      [() => minus.click(), "₹50", true],
      [() => minus.click(), "₹40", false],
    ];
    for (const [step, total, happy] of steps) {
      await step();
      await expect.poll(() => text(page, "text-total-amount")).toBe(total);
      await expect(noPricing.count()).resolves.toBe(0);
      await expect(box.count()).resolves.toBe(happy ? 1 : 0);
      if (happy) await expect(box.getAttribute("data-state")).resolves.toBe("checked");
      else await expect(text(page, "text-price")).resolves.toBe(`Price: ${total}`);
    }
    await page.getByTestId("button-confirm-booking").click();
    await page.getByTestId("dialog-add-booking").waitFor({ state: "detached" });
    await expect.poll(() => seat(2)).toMatchObject({ price: "40", booking_type: '["walk-in"]' });
  });

  it("drops today's slots as they pass and refuses a chosen slot that has begun", async () => {
    const page = e2e.page;
    await moveClockTo(page, "2026-12-15T15:00:20");
    await openDialog(page);
    await page.getByTestId("radio-upcoming").click();
    await halfHour(page);
    await page.getByTestId("button-select-date").click();
    await page.locator('td[data-day="2026-12-15"] button').click();
    await choose(page, "select-time-slot", "option-timeslot-15:00-15:30");
    await choose(page, "select-category", "option-pc");
    await onlySeat(page, 3);
    await page.getByTestId("input-customer-name-3").fill("Dev");
    await page.getByTestId("input-whatsapp-3").fill("9876543210");

    // The form looks at the clock once a second, so the list may be opened
    // just before it has seen the new minute: the passed slot goes while open.
    await moveClockTo(page, "2026-12-15T15:01:10");
    await page.getByTestId("select-time-slot").click();
    await page.getByTestId("option-timeslot-15:05-15:35").waitFor();
    await expect.poll(() => page.getByTestId("option-timeslot-15:00-15:30").count()).toBe(0);
    await page.keyboard.press("Escape");

    await page.getByTestId("button-confirm-booking").click();
    await expect
      .poll(async () => (await shownToasts(page)).find((t) => t.title === "Time slot has passed"))
      .toMatchObject({
        description: expect.stringMatching(
          /^The slot starting at 3:00\s?(PM|pm) has already begun\. Choose a later time slot\.$/,
        ),
      });
    await expect(page.getByTestId("dialog-add-booking").count()).resolves.toBe(1);
    expect(await seat(3)).toBeUndefined();
  });

  it("prices a walk-in filled in before the window closes at the regular price in force at confirmation", async () => {
    const page = e2e.page;
    await moveClockTo(page, "2026-12-15T16:59:00");
    await openWalkIn(page, 4, "Meera");
    await page.getByTestId("button-increase-duration").click();
    await expect.poll(() => text(page, "text-total-amount")).toBe("₹50");
    await moveClockTo(page, "2026-12-15T17:01:05");
    await expect.poll(() => text(page, "text-total-amount")).toBe("₹70");
    await expect(text(page, "text-summary-duration")).resolves.toBe("for 1 hour");
    await page.getByTestId("button-confirm-booking").click();
    await page.getByTestId("dialog-add-booking").waitFor({ state: "detached" });
    await expect.poll(() => seat(4)).toMatchObject({ price: "70", booking_type: '["walk-in"]' });
  });
});
