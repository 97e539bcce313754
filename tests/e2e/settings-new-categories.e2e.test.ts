import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { signInAtCafeTime } from "./dashboard-clock";
import { createE2ESession } from "./harness/e2e-session";
import { shownToasts } from "./harness/screens";
import {
  seedAdministrator,
  seedCategory,
  seedHappyHourWindow,
  seedPriceTier,
  selectRows,
} from "./harness/seed";
import { openSettings } from "./settings-fixtures";

// A café set up with PC and VR only, at noon, inside the 11:00–14:00 window
// every category gets: its first settings change writes PS5 at 0 seats, not
// 20; a category added on the settings page starts with its happy hours off,
// so priced at ₹100 it is charged ₹100; and a happy-hour price of ₹0 (as the
// device read used to make up for every category) never prices a booking.

const e2e = createE2ESession({ mode: "desktop" });

const rowsOf = (table: string, category: string) =>
  selectRows<Record<string, unknown>>(
    e2e.driver,
    `SELECT * FROM ${table} WHERE category = $1 ORDER BY rowid`,
    [category],
  );
const deviceCount = async (category: string) =>
  (await rowsOf("device_configs", category))[0]?.count;

/** The add-booking dialog's total for one seat of `category` for 1 hour. */
async function oneHourTotal(page: Page, category: string): Promise<string | null> {
  await page.getByTestId("link-dashboard").click();
  await page.getByTestId("button-add-booking").click();
  await page.getByTestId("dialog-add-booking").waitFor();
  await page.getByTestId("select-category").click();
  await page.getByTestId(`option-${category.toLowerCase()}`).click();
  await page.getByTestId("checkbox-seat-1").click();
  // The dialog keeps the length it was last left with.
  await page.getByTestId("input-hours").fill("1");
  await page.getByTestId("input-minutes").fill("0");
  await expect
    .poll(() => page.getByTestId("text-summary-duration").textContent())
    .toContain("1 hour");
  const total = await page.getByTestId("text-total-amount").textContent();
  const offered = await page.getByTestId("checkbox-use-happy-hours-pricing-walk-in").count();
  await page.keyboard.press("Escape");
  await page.getByTestId("dialog-add-booking").waitFor({ state: "detached" });
  return offered > 0 ? `${total} (happy hours offered)` : total;
}

beforeAll(async () => {
  const admin = await seedAdministrator(e2e.driver);
  await seedCategory(e2e.driver, "PC", 2);
  await seedCategory(e2e.driver, "VR", 2);
  await seedPriceTier(e2e.driver, { category: "PC", duration: "1 hour", price: "70" });
  await seedPriceTier(e2e.driver, { category: "VR", duration: "1 hour", price: "90" });
  // VR as earlier builds left a new category: happy hours on, at a made-up ₹0.
  await seedPriceTier(e2e.driver, {
    category: "VR",
    duration: "1 hour",
    price: "0",
    happyHours: true,
  });
  await seedHappyHourWindow(e2e.driver, "VR", "11:00", "14:00");
  await signInAtCafeTime(e2e, admin, "2026-12-15T12:00");
});

describe("settings: a café's own categories", () => {
  it("a café without PS5 gets none from its first settings change", async () => {
    const page = e2e.page;
    await openSettings(page);
    await expect(page.getByTestId("text-count-ps5").textContent()).resolves.toBe("0");
    await page.getByTestId("button-edit-pc-0").click();
    await page.getByTestId("input-price-pc-0").fill("75");
    await page.getByTestId("button-save-0").click();
    await expect
      .poll(async () => (await rowsOf("pricing_configs", "PC"))[0]?.price, { timeout: 5000 })
      .toBe("75");
    expect(await deviceCount("PS5")).toBe(0);
    await page.getByTestId("link-dashboard").click();
    await expect
      .poll(() => page.getByTestId("card-category-ps5").textContent(), { timeout: 5000 })
      .toContain("/0");
  });

  it("a category added here starts with happy hours off; priced at ₹100, it costs ₹100 at noon", async () => {
    const page = e2e.page;
    await openSettings(page);
    await page.getByTestId("button-add-configuration").click();
    await page.getByTestId("input-configuration-name").fill("Xbox");
    await page.getByTestId("input-configuration-quantity").fill("2");
    await page.getByTestId("button-save-configuration").click();
    await page.getByTestId("card-xbox").waitFor();
    expect(await shownToasts(page)).toContainEqual({
      title: "Configuration saved",
      description: "Xbox configuration was added successfully.",
    });
    await expect(
      page.locator("#happy-hours-Xbox-enabled").getAttribute("aria-checked"),
    ).resolves.toBe("false");

    await page.getByTestId("text-price-xbox-0").waitFor();
    await page.getByTestId("button-edit-xbox-0").click();
    await page.getByTestId("input-price-xbox-0").fill("100");
    await page.getByTestId("button-save-0").click();
    await expect
      .poll(async () => (await rowsOf("pricing_configs", "Xbox")).map((r) => r.price), {
        timeout: 5000,
      })
      .toEqual(["100"]);
    await expect
      .poll(() => page.getByTestId("text-autosave-status").textContent())
      .toBe("All changes saved");
    expect((await rowsOf("happy_hours_configs", "Xbox")).map((w) => w.enabled)).toEqual([0]);
    expect(await rowsOf("happy_hours_pricing", "Xbox")).toEqual([]);

    await expect(oneHourTotal(page, "Xbox")).resolves.toBe("₹100");
  });

  it("a happy-hour price of ₹0 never prices a booking: VR at noon costs its regular ₹90", async () => {
    await expect(oneHourTotal(e2e.page, "VR")).resolves.toBe("₹90");
  });
});
