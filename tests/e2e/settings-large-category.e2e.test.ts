import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import { signIn, waitForSplashToEnd } from "./harness/screens";
import { seedAdministrator, seedCategory, seedPriceTier, selectRows } from "./harness/seed";

// A café whose setup stored more seats than a category may now be given
// (earlier builds let the wizard keep 600): its settings still save, and
// "−" lowers such a category; only raising it past the limit is refused.

const e2e = createE2ESession({ mode: "desktop" });

const countOf = async (category: string) =>
  (
    await selectRows<{ count: number }>(
      e2e.driver,
      "SELECT count FROM device_configs WHERE category = $1",
      [category],
    )
  )[0]?.count;
const pcPrices = async () =>
  (
    await selectRows<{ price: string }>(
      e2e.driver,
      "SELECT price FROM pricing_configs WHERE category = 'PC' ORDER BY duration",
    )
  ).map((row) => row.price);

const status = (page: Page) => page.getByTestId("text-autosave-status").textContent();

beforeAll(async () => {
  const admin = await seedAdministrator(e2e.driver);
  await seedCategory(e2e.driver, "PC", 600);
  await seedCategory(e2e.driver, "PS5", 2);
  await seedCategory(e2e.driver, "Kart", 600);
  await seedPriceTier(e2e.driver, { category: "PC", duration: "1 hour", price: "70" });
  await e2e.goto("/");
  await waitForSplashToEnd(e2e.page);
  await signIn(e2e.page, admin.username, admin.password);
  await e2e.page.getByTestId("page-dashboard").getByText("Seat Management").waitFor();
  await e2e.page.getByTestId("link-settings").click();
  await e2e.page.getByTestId("switch-pc-600").waitFor();
});

describe("settings: categories stored with more than 500 seats", () => {
  it("a price change is saved with the 600 seats kept", async () => {
    const page = e2e.page;
    await page.getByTestId("button-edit-pc-0").click();
    await page.getByTestId("input-price-pc-0").fill("75");
    await page.getByTestId("button-save-0").click();
    await expect.poll(pcPrices, { timeout: 5000 }).toEqual(["75"]);
    await expect.poll(() => status(page)).toBe("All changes saved");
    expect([await countOf("PC"), await countOf("Kart")]).toEqual([600, 600]);
  });

  it.each([
    ["PC", "pc"],
    ["Kart", "kart"],
  ])("'−' lowers %s to 599, and '+' stays off above the limit", async (category, id) => {
    const page = e2e.page;
    await page.getByTestId(`button-decrease-${id}`).click();
    await expect
      .poll(() => page.getByTestId(`text-count-${id}`).textContent(), { timeout: 5000 })
      .toBe("599");
    await expect.poll(() => countOf(category), { timeout: 5000 }).toBe(599);
    await expect(page.getByTestId(`button-increase-${id}`).isDisabled()).resolves.toBe(true);
    await expect.poll(() => status(page)).toBe("All changes saved");
  });
});
