import type { Locator } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import {
  shownToasts,
  signIn,
  visibleTestId,
  waitForSignInPage,
  waitForSplashToEnd,
} from "./harness/screens";
import { seedAdministrator, seedCategory, seedPriceTier, selectRows } from "./harness/seed";
import { openSettings } from "./settings-fixtures";

// Price tiers and happy-hour windows on the settings page: a tier typed in
// rupees and paise is stored as typed, more than two decimals are refused;
// minutes typed key by key are taken as typed; a negative price and a
// duplicate slot are refused with the edit left open; the happy-hour "Add"
// goes on past a last row of "1 hour 30 mins" and never puts a ₹0 row over a
// stored price, a "1 hour 30 mins" row opens as 1 h 30 min and "0 mins" as
// 0 h 0 min; rows of one length for 1 and for 2 persons are two rows; Enter
// in a row's price saves it, and the window's before-close step writes it;
// "Enabled" stores one window at once; a window past midnight is stored
// without a warning. Rows are read back through the driver.

const e2e = createE2ESession({ mode: "desktop" });

const pcTiers = () =>
  selectRows<{ duration: string; price: string; person_count: number }>(
    e2e.driver,
    "SELECT duration, price, person_count FROM pricing_configs WHERE category = 'PC' ORDER BY duration",
  );
const pcHappyPrices = () =>
  selectRows<{ duration: string; price: string }>(
    e2e.driver,
    "SELECT duration, price FROM happy_hours_pricing WHERE category = 'PC' ORDER BY duration",
  );
const ps5Rows = (table: "pricing_configs" | "happy_hours_pricing") =>
  selectRows<{ duration: string; price: string; person_count: number }>(
    e2e.driver,
    `SELECT duration, price, person_count FROM ${table} WHERE category = 'PS5' ORDER BY duration, person_count`,
  );
const pcWindows = () =>
  selectRows<{ start_time: string; end_time: string; enabled: number }>(
    e2e.driver,
    "SELECT start_time, end_time, enabled FROM happy_hours_configs WHERE category = 'PC'",
  );

async function pickTime(scope: Locator, label: string, hour: string, period: string) {
  await scope.getByRole("button", { name: `${label} time` }).click();
  await scope
    .getByRole("listbox", { name: `${label} hour` })
    .getByRole("option", { name: hour, exact: true })
    .click();
  await scope
    .getByRole("listbox", { name: `${label} period` })
    .getByRole("option", { name: period })
    .click();
  await scope.getByRole("button", { name: "Close time picker" }).click();
}

beforeAll(async () => {
  const admin = await seedAdministrator(e2e.driver);
  await seedCategory(e2e.driver, "PC", 2);
  await seedCategory(e2e.driver, "PS5", 1);
  await seedPriceTier(e2e.driver, { category: "PC", duration: "1 hour", price: "70" });
  for (const [duration, price] of [
    ["1 hour", "50"],
    ["1 hour 30 mins", "65"],
  ] as const) {
    await seedPriceTier(e2e.driver, { category: "PC", duration, price, happyHours: true });
  }
  await seedPriceTier(e2e.driver, { category: "PS5", duration: "0 mins", price: "20" });
  await seedPriceTier(e2e.driver, { category: "PS5", duration: "1 hour", price: "60" });
  await seedPriceTier(e2e.driver, {
    category: "PS5",
    duration: "1 hour 30 mins",
    price: "80",
    happyHours: true,
  });
  await e2e.goto("/");
  await waitForSplashToEnd(e2e.page);
  await signIn(e2e.page, admin.username, admin.password);
  await e2e.page.getByTestId("page-dashboard").getByText("Seat Management").waitFor();
  await openSettings(e2e.page, "text-price-pc-0");
});

describe("settings: prices and happy hours", () => {
  it("stores 149.99 as typed, and the add-booking dialog charges it in whole rupees", async () => {
    const page = e2e.page;
    await page.getByTestId("button-edit-pc-0").click();
    await page.getByTestId("input-price-pc-0").fill("149.99");
    await page.getByTestId("button-save-0").click();
    await expect(page.getByTestId("text-price-pc-0").textContent()).resolves.toBe("₹149.99");
    await expect
      .poll(() => pcTiers(), { timeout: 5000 })
      .toEqual([{ duration: "1 hour", price: "149.99", person_count: 1 }]);

    await page.getByTestId("link-dashboard").click();
    await page.getByTestId("button-add-booking").click();
    await page.getByTestId("dialog-add-booking").waitFor();
    await page.getByTestId("select-category").click();
    await page.getByTestId("option-pc").click();
    await page.getByTestId("checkbox-seat-1").click();
    await page.getByTestId("button-increase-duration").click();
    await expect.poll(() => page.getByTestId("text-total-amount").textContent()).toBe("₹150");
    await page.keyboard.press("Escape");
    await page.getByTestId("dialog-add-booking").waitFor({ state: "detached" });
    await openSettings(page, "text-price-pc-0");
  });

  it("refuses a price with more than two decimals before anything is written", async () => {
    const page = e2e.page;
    const calls = e2e.bridge.calls.length;
    await page.getByTestId("button-edit-pc-0").click();
    await page.getByTestId("input-price-pc-0").fill("149.999");
    await page.getByTestId("button-save-0").click();
    await expect
      .poll(() => shownToasts(page))
      .toContainEqual({
        title: "Error",
        description: "Amounts take at most two decimals (rupees and paise)",
      });
    await expect(page.getByTestId("input-price-pc-0").inputValue()).resolves.toBe("149.999");
    await page.getByTestId("button-cancel-0").click();
    // A change would have started the automatic save's wait at once.
    await expect(page.getByTestId("text-autosave-status").textContent()).resolves.toBe(
      "All changes saved",
    );
    await expect(page.getByTestId("text-price-pc-0").textContent()).resolves.toBe("₹149.99");
    expect(
      e2e.bridge.calls.slice(calls).filter((call) => call.cmd === "plugin:sql|execute"),
    ).toEqual([]);
    expect(await pcTiers()).toEqual([{ duration: "1 hour", price: "149.99", person_count: 1 }]);
  });

  it("refuses a negative price and a duplicate slot, keeping the edit open", async () => {
    const page = e2e.page;
    await page.getByTestId("button-edit-pc-0").click();
    await page.getByTestId("input-price-pc-0").fill("-50");
    await page.getByTestId("button-save-0").click();
    await expect
      .poll(() => shownToasts(page))
      .toContainEqual({ title: "Error", description: "Price must be 0 or more" });
    await expect(page.getByTestId("input-price-pc-0").inputValue()).resolves.toBe("-50");
    await page.getByTestId("button-cancel-0").click();

    await page.getByTestId("button-add-slot-pc").click();
    await expect(page.getByTestId("row-pricing-pc-1").textContent()).resolves.toContain(
      "1 hour 30 mins",
    );
    await page.getByTestId("button-edit-pc-1").click();
    await page.getByTestId("input-duration-mins-pc-1").fill("0");
    await page.getByTestId("button-save-1").click();
    await expect
      .poll(() => shownToasts(page))
      .toContainEqual({ title: "Error", description: "This time slot already exists" });
    await page.getByTestId("input-duration-hours-pc-1").waitFor();
    await page.getByTestId("button-cancel-1").click();

    await expect
      .poll(() => pcTiers(), { timeout: 5000 })
      .toEqual([
        { duration: "1 hour", price: "149.99", person_count: 1 },
        { duration: "1 hour 30 mins", price: "0", person_count: 1 },
      ]);
  });

  it("takes minutes typed key by key, as a person types them", async () => {
    const page = e2e.page;
    const minutes = page.getByTestId("input-duration-mins-pc-1");
    const typeMinutes = async (keys: string) => {
      await minutes.click();
      await minutes.press("Control+A");
      await minutes.pressSequentially(keys, { delay: 50 });
    };

    // 2 hours and "45": kept as typed while typing, saved as 2 hours 30 mins.
    await page.getByTestId("button-edit-pc-1").click();
    await page.getByTestId("input-duration-hours-pc-1").fill("2");
    await typeMinutes("45");
    await expect(minutes.inputValue()).resolves.toBe("45");
    await page.getByTestId("button-save-1").click();
    await expect(page.getByTestId("row-pricing-pc-1").textContent()).resolves.toContain(
      "2 hours 30 mins",
    );

    // 1 hour and "30" typed beside the "1 hour" row: a row of its own, not a duplicate.
    await page.getByTestId("button-edit-pc-1").click();
    await page.getByTestId("input-duration-hours-pc-1").fill("1");
    await typeMinutes("30");
    await page.getByTestId("input-price-pc-1").click();
    await expect(minutes.inputValue()).resolves.toBe("30");
    await page.getByTestId("input-price-pc-1").fill("199");
    await page.getByTestId("button-save-1").click();
    await expect
      .poll(() => pcTiers(), { timeout: 5000 })
      .toEqual([
        { duration: "1 hour", price: "149.99", person_count: 1 },
        { duration: "1 hour 30 mins", price: "199", person_count: 1 },
      ]);
  });

  it("the happy-hour 'Add' after '1 hour 30 mins' adds '2 hours' and keeps the stored price", async () => {
    const page = e2e.page;
    const card = page.getByTestId("card-happy-hours-pricing-pc");
    await expect(card.getByTestId("text-hh-price-pc-1").textContent()).resolves.toBe("₹65");
    // The longest row, "1 hour 30 mins", plus 30 minutes.
    await page.getByTestId("button-hh-add-slot-pc").click();
    await expect(card.getByTestId("row-happy-hours-pricing-pc-2").textContent()).resolves.toBe(
      "2 hours₹0",
    );

    // Its edit opens as 1 h 30 min, so a new price alone keeps the row's length.
    await page.getByTestId("button-hh-edit-pc-1").click();
    await expect(page.getByTestId("input-hh-duration-hours-pc-1").inputValue()).resolves.toBe("1");
    await expect(page.getByTestId("input-hh-duration-mins-pc-1").inputValue()).resolves.toBe("30");
    await page.getByTestId("input-hh-price-pc-1").fill("70");
    await page.getByTestId("button-hh-save-1").click();
    await expect
      .poll(() => pcHappyPrices(), { timeout: 5000 })
      .toEqual([
        { duration: "1 hour", price: "50" },
        { duration: "1 hour 30 mins", price: "70" },
        { duration: "2 hours", price: "0" },
      ]);
  });

  it("a happy-hour editor whose only row is '1 hour 30 mins' adds '2 hours'; a 2-person row of that length is a row of its own", async () => {
    const page = e2e.page;
    const card = page.getByTestId("card-happy-hours-pricing-ps5");
    await expect(card.getByTestId("row-happy-hours-pricing-ps5-0").textContent()).resolves.toBe(
      "1 hour 30 mins + 1 person₹80",
    );
    await page.getByTestId("button-hh-add-slot-ps5").click();
    await expect(card.getByTestId("row-happy-hours-pricing-ps5-1").textContent()).resolves.toBe(
      "2 hours + 1 person₹0",
    );

    await card.getByTestId("button-hh-edit-ps5-1").click();
    await card.getByTestId("input-hh-duration-hours-ps5-1").fill("1");
    await card.getByTestId("input-hh-duration-mins-ps5-1").fill("30");
    await card.getByTestId("input-hh-person-count-ps5-1").fill("2");
    await card.getByTestId("input-hh-price-ps5-1").fill("140");
    await card.getByTestId("button-hh-save-1").click();
    await expect(card.getByTestId("row-happy-hours-pricing-ps5-1").textContent()).resolves.toBe(
      "1 hour 30 mins + 2 person₹140",
    );
    await expect
      .poll(() => ps5Rows("happy_hours_pricing"), { timeout: 5000 })
      .toEqual([
        { duration: "1 hour 30 mins", price: "80", person_count: 1 },
        { duration: "1 hour 30 mins", price: "140", person_count: 2 },
      ]);
  });

  it("a '0 mins' row opens as 0 h 0 min", async () => {
    const page = e2e.page;
    await expect(page.getByTestId("row-pricing-ps5-0").textContent()).resolves.toBe(
      "0 mins + 1 person₹20",
    );
    await page.getByTestId("button-edit-ps5-0").click();
    await expect(page.getByTestId("input-duration-hours-ps5-0").inputValue()).resolves.toBe("0");
    await expect(page.getByTestId("input-duration-mins-ps5-0").inputValue()).resolves.toBe("0");
    await page.getByTestId("button-cancel-0").click();
  });

  // Each editor's row with its test ids and its stored row.
  it.each([
    {
      editor: "regular",
      ids: { edit: "button-edit-ps5-1", price: "input-price-ps5-1", shown: "text-price-ps5-1" },
      table: "pricing_configs",
      row: { duration: "1 hour", person_count: 1 },
    },
    {
      editor: "happy-hour",
      ids: {
        edit: "button-hh-edit-ps5-0",
        price: "input-hh-price-ps5-0",
        shown: "text-hh-price-ps5-0",
      },
      table: "happy_hours_pricing",
      row: { duration: "1 hour 30 mins", person_count: 1 },
    },
  ] as const)(
    "Enter in a $editor row's price saves the row, and closing the window writes it",
    async ({ ids, table, row }) => {
      const page = e2e.page;
      await page.getByTestId(ids.edit).click();
      await page.getByTestId(ids.price).fill("65");
      await page.getByTestId(ids.price).press("Enter");
      await expect(page.getByTestId(ids.shown).textContent()).resolves.toBe("₹65");
      await page.evaluate(() => window.__KORVINEL_BEFORE_CLOSE__?.());
      // Read at once: the close step itself must have written it.
      expect(await ps5Rows(table)).toContainEqual({ ...row, price: "65" });
    },
  );

  it("'Enabled' stores one 11:00–14:00 window at once", async () => {
    const page = e2e.page;
    await page.locator("#pc-enabled").click();
    await expect
      .poll(() => shownToasts(page))
      .toContainEqual({ title: "Success", description: "Happy hours configuration saved" });
    expect(await pcWindows()).toEqual([{ start_time: "11:00", end_time: "14:00", enabled: 1 }]);
    const card = page.getByTestId("card-happy-hours-pc");
    await expect(card.getByRole("button", { name: "Start Time time" }).textContent()).resolves.toBe(
      "11:00 AM▾",
    );
  });

  it("a window from 22:00 to 02:00 is stored as entered, without a warning", async () => {
    const page = e2e.page;
    const card = page.getByTestId("card-happy-hours-pc");
    await pickTime(card, "Start Time", "10", "PM");
    await pickTime(card, "End Time", "2", "AM");
    // The add-booking dialog does apply it (its window test holds 23:15 inside it).
    await expect
      .poll(() => pcWindows(), { timeout: 5000 })
      .toEqual([{ start_time: "22:00", end_time: "02:00", enabled: 1 }]);
    await expect(card.getByText("Runs past midnight", { exact: false }).count()).resolves.toBe(0);
  });

  it("a time picker opens over the happy-hour card below its own", async () => {
    const page = e2e.page;
    for (const name of ["VR", "Snooker"]) {
      await page.getByTestId("button-add-configuration").click();
      await page.getByTestId("input-configuration-name").fill(name);
      await page.getByTestId("button-save-configuration").click();
      await page.getByTestId(`card-happy-hours-${name.toLowerCase()}`).waitFor();
    }
    const card = page.getByTestId("card-happy-hours-pc");
    await card.getByRole("button", { name: "Start Time time" }).click();
    const hint = card.getByText("Use Tab and arrow keys to adjust");
    await hint.scrollIntoViewIfNeeded();
    const below = await page.getByTestId("card-happy-hours-vr").boundingBox();
    const box = (await hint.boundingBox())!;
    // The picker reaches down over the VR card, and is drawn on top of it there.
    expect(box.y + box.height).toBeGreaterThan(below!.y);
    const topmost = await page.evaluate(
      ({ x, y }) => document.elementFromPoint(x, y)?.textContent ?? null,
      { x: box.x + box.width / 2, y: box.y + box.height / 2 },
    );
    expect(topmost).toBe("Use Tab and arrow keys to adjust");
    await card.getByRole("button", { name: "Close time picker" }).click();
  });

  it("a change made just before locking is stored", async () => {
    const page = e2e.page;
    await page.getByTestId("button-edit-pc-0").click();
    await page.getByTestId("input-price-pc-0").fill("155");
    await page.getByTestId("button-save-0").click();
    await visibleTestId(page, "button-lock").click();
    await waitForSignInPage(page);
    await expect
      .poll(async () => (await pcTiers()).find((t) => t.duration === "1 hour")?.price, {
        timeout: 5000,
      })
      .toBe("155");
  });
});
