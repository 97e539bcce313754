import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import { dialogSettled, signIn, shownToasts, waitForSplashToEnd } from "./harness/screens";
import {
  executeSql,
  seedAdministrator,
  seedCategory,
  seedPriceTier,
  selectRows,
} from "./harness/seed";
import { openSettings } from "./settings-fixtures";

// The settings page's device categories and its automatic save, over the
// real SQL bridge: a seat switch stored with its flag, a change written even
// when the page is left at once, a failed save shown and retried, the status
// line after a failed and then a working save, one activity entry per save,
// the seat limit of a new category, a new category whose "+" reaches a
// dashboard opened before, and a category priced per person. Rows are read
// back through the driver.

const e2e = createE2ESession({ mode: "desktop" });

interface DeviceRow {
  category: string;
  count: number;
  seats: string;
}

const deviceRow = async (category: string) =>
  (
    await selectRows<DeviceRow>(e2e.driver, "SELECT * FROM device_configs WHERE category = $1", [
      category,
    ])
  )[0];
const seatsOf = async (category: string): Promise<unknown[]> =>
  JSON.parse((await deviceRow(category))?.seats ?? "[]") as unknown[];
const priceRows = (category: string) =>
  selectRows<{ duration: string; price: string; person_count: number }>(
    e2e.driver,
    "SELECT duration, price, person_count FROM pricing_configs WHERE category = $1 ORDER BY person_count, duration",
    [category],
  );

/** Edits the price of PC's row `index` and saves the row. */
async function setPcPrice(page: Page, index: number, price: string): Promise<void> {
  await page.getByTestId(`button-edit-pc-${index}`).click();
  await page.getByTestId(`input-price-pc-${index}`).fill(price);
  await page.getByTestId(`button-save-${index}`).click();
}

/** Makes every write of price rows fail, as a full disk would. */
function failPriceWrites(): void {
  e2e.bridge.override = (cmd, args) =>
    cmd === "plugin:sql|execute" && String(args.query).includes("pricing_configs")
      ? { ok: false, error: "disk I/O error" }
      : undefined;
}

beforeAll(async () => {
  const admin = await seedAdministrator(e2e.driver);
  await seedCategory(e2e.driver, "PC", 4);
  await seedCategory(e2e.driver, "PS5", 2);
  await seedPriceTier(e2e.driver, { category: "PC", duration: "1 hour", price: "70" });
  await seedPriceTier(e2e.driver, { category: "PC", duration: "2 hours", price: "130" });
  await e2e.goto("/");
  await waitForSplashToEnd(e2e.page);
  await signIn(e2e.page, admin.username, admin.password);
  await e2e.page.getByTestId("page-dashboard").getByText("Seat Management").waitFor();
});

describe("settings: devices and the automatic save", () => {
  it("opening the page writes nothing", async () => {
    const page = e2e.page;
    const before = e2e.bridge.calls.length;
    await openSettings(page);
    await page.waitForTimeout(1200);
    const writes = e2e.bridge.calls
      .slice(before)
      .filter(
        (call) =>
          call.cmd === "plugin:sql|execute" &&
          /^\s*(UPDATE|DELETE|BEGIN)/i.test(String(call.args.query)),
      );
    expect(writes.map((call) => call.args.query)).toEqual([]);
    await expect(page.getByTestId("text-autosave-status").textContent()).resolves.toBe(
      "All changes saved",
    );
  });

  it("stores PC-3 switched off, specifications last, and shows it off after a reload", async () => {
    const page = e2e.page;
    await page.getByTestId("switch-pc-3").click();
    await expect
      .poll(() => seatsOf("PC"), { timeout: 5000 })
      .toEqual([
        { name: "PC-1", visible: true },
        { name: "PC-2", visible: true },
        { name: "PC-3", visible: false },
        { name: "PC-4", visible: true },
        "__specifications__:{}",
      ]);
    await expect
      .poll(() => page.getByTestId("text-autosave-status").textContent())
      .toBe("All changes saved");
    await page.reload();
    await page.getByTestId("switch-pc-3").waitFor();
    await expect(page.getByTestId("switch-pc-3").getAttribute("data-state")).resolves.toBe(
      "unchecked",
    );
    await expect(page.getByTestId("switch-pc-2").getAttribute("data-state")).resolves.toBe(
      "checked",
    );
  });

  it("a price change stays stored when the page is left within 300 ms (Alt+6)", async () => {
    const page = e2e.page;
    await page.getByTestId("button-edit-pc-0").click();
    await page.getByTestId("input-price-pc-0").fill("75");
    await page.getByTestId("button-save-0").click();
    await page.waitForTimeout(100);
    await page.keyboard.press("Alt+6");
    await page.waitForURL(/\/food$/);
    await expect
      .poll(() => priceRows("PC"), { timeout: 5000 })
      .toEqual([
        { duration: "1 hour", price: "75", person_count: 1 },
        { duration: "2 hours", price: "130", person_count: 1 },
      ]);
    await openSettings(page);
  });

  it("a failed save shows the status line and the toast; the next change stores everything", async () => {
    const page = e2e.page;
    failPriceWrites();
    await setPcPrice(page, 1, "140");
    const status = page.getByTestId("text-autosave-status");
    await expect
      .poll(() => status.textContent(), { timeout: 5000 })
      .toBe("Not saved: disk I/O error");
    expect(await shownToasts(page)).toContainEqual({
      title: "Error",
      description: "disk I/O error",
    });
    expect((await priceRows("PC")).map((r) => r.price)).toEqual(["75", "130"]);

    e2e.bridge.override = null;
    await page.getByTestId("switch-pc-4").click();
    await expect
      .poll(async () => ((await seatsOf("PC"))[3] as { visible: boolean }).visible, {
        timeout: 5000,
      })
      .toBe(false);
    await expect.poll(() => status.textContent(), { timeout: 5000 }).toBe("All changes saved");
    expect((await priceRows("PC")).map((r) => r.price)).toEqual(["75", "140"]);
  });

  it("a 'Save Changes' that works after a failed automatic save says so, and its values count as saved", async () => {
    const page = e2e.page;
    const status = page.getByTestId("text-autosave-status");
    failPriceWrites();
    await setPcPrice(page, 1, "150");
    await expect
      .poll(() => status.textContent(), { timeout: 5000 })
      .toBe("Not saved: disk I/O error");

    e2e.bridge.override = null;
    await page.getByTestId("button-save-changes").click();
    await expect
      .poll(() => shownToasts(page))
      .toContainEqual({
        title: "Settings Saved",
        description: "All configurations have been saved successfully!",
      });
    await expect.poll(() => status.textContent(), { timeout: 5000 }).toBe("All changes saved");
    expect((await priceRows("PC")).map((r) => r.price)).toEqual(["75", "150"]);

    // Back to 140, what the automatic save last stored: still a change to store.
    await setPcPrice(page, 1, "140");
    await expect
      .poll(async () => (await priceRows("PC")).map((r) => r.price), { timeout: 5000 })
      .toEqual(["75", "140"]);
  });

  it("one save writes one activity entry", async () => {
    const page = e2e.page;
    await expect
      .poll(() => page.getByTestId("text-autosave-status").textContent())
      .toBe("All changes saved");
    await executeSql(e2e.driver, "DELETE FROM activity_logs");
    await page.getByTestId("switch-pc-2").click();
    await expect
      .poll(async () => ((await seatsOf("PC"))[1] as { visible: boolean }).visible, {
        timeout: 5000,
      })
      .toBe(false);
    await expect
      .poll(() => page.getByTestId("text-autosave-status").textContent())
      .toBe("All changes saved");
    expect(
      await selectRows(e2e.driver, "SELECT action, entity_type, details FROM activity_logs"),
    ).toEqual([
      { action: "create", entity_type: "device-config", details: "POST device-config/full-save" },
    ]);
  });

  it("refuses more than 500 seats in a new category, saying so at the field", async () => {
    const page = e2e.page;
    await page.getByTestId("button-add-configuration").click();
    await page.getByTestId("input-configuration-name").fill("Kart");
    const quantity = page.getByTestId("input-configuration-quantity");
    await quantity.click();
    await quantity.press("Control+A");
    await quantity.pressSequentially("200000");
    await expect(page.getByTestId("text-configuration-quantity-error").textContent()).resolves.toBe(
      "At most 500 seats per category",
    );
    await expect(page.getByTestId("button-save-configuration").isDisabled()).resolves.toBe(true);
    await quantity.press("Control+A");
    await quantity.pressSequentially("500");
    await expect(page.getByTestId("text-configuration-quantity-error").count()).resolves.toBe(0);
    await page.getByRole("button", { name: "Cancel" }).click();
    await page.getByTestId("dialog-add-configuration").waitFor({ state: "detached" });
    expect(await deviceRow("Kart")).toBeUndefined();
  });

  it("adds VR Racing with 4 seats; its '+' reaches a dashboard opened before", async () => {
    const page = e2e.page;
    // The dashboard has its device list cached from the first visit.
    await page.getByTestId("link-dashboard").click();
    await page.getByTestId("page-dashboard").waitFor();
    await openSettings(page);

    await page.getByTestId("button-add-configuration").click();
    await page.getByTestId("input-configuration-name").fill("  VR   Racing ");
    await page.getByTestId("input-configuration-quantity").fill("4");
    await page.getByTestId("button-save-configuration").click();
    await page.getByTestId("card-vr-racing").waitFor();
    expect(await shownToasts(page)).toContainEqual({
      title: "Configuration saved",
      description: "VR Racing configuration was added successfully.",
    });
    await expect(page.getByTestId("text-count-vr racing").textContent()).resolves.toBe("4");
    await page.getByTestId("button-increase-vr racing").click();
    await expect
      .poll(() => page.getByTestId("text-count-vr racing").textContent(), { timeout: 5000 })
      .toBe("5");
    // The seats as written at once; the automatic save later adds the specifications entry.
    expect((await seatsOf("VR Racing")).filter((seat) => typeof seat !== "string")).toEqual(
      [1, 2, 3, 4, 5].map((n) => ({ name: `VR Racing-${n}`, visible: true })),
    );

    await page.getByTestId("link-dashboard").click();
    await expect
      .poll(() => page.getByTestId("card-category-vr racing").textContent(), { timeout: 5000 })
      .toContain("/5");
    await openSettings(page);
  });

  it("shows every seat's whole name beside its switch in the window's default size", async () => {
    // A name is cut when its text is wider than its box or runs under the switch.
    const cut = await e2e.page.evaluate(() =>
      Array.from(document.querySelectorAll('[data-testid^="seat-toggle-"]'))
        .filter((row) => {
          const name = row.querySelector("span")!;
          const toggle = row.querySelector('[role="switch"]')!;
          return (
            name.scrollWidth > name.clientWidth ||
            name.getBoundingClientRect().right > toggle.getBoundingClientRect().left
          );
        })
        .map((row) => row.textContent),
    );
    expect(cut).toEqual([]);
    const names = await e2e.page
      .getByTestId("card-vr-racing")
      .locator('[data-testid^="seat-toggle-"] > span')
      .allTextContents();
    expect(names).toEqual([1, 2, 3, 4, 5].map((n) => `VR Racing-${n}`));
  });

  it("refuses a name that exists in other letter case", async () => {
    const page = e2e.page;
    await page.getByTestId("button-add-configuration").click();
    await page.getByTestId("input-configuration-name").fill("vr racing");
    await page.getByTestId("button-save-configuration").click();
    await expect
      .poll(() => shownToasts(page))
      .toContainEqual({
        title: "Configuration already exists",
        description: "Choose a different configuration name.",
      });
    await page.getByRole("button", { name: "Cancel" }).click();
    await page.getByTestId("dialog-add-configuration").waitFor({ state: "detached" });
  });

  it("Snooker priced per person stores exactly four free '30 mins' rows", async () => {
    const page = e2e.page;
    await page.getByTestId("button-add-configuration").click();
    await page.getByTestId("input-configuration-name").fill("Snooker");
    await page.getByTestId("input-configuration-quantity").fill("2");
    await dialogSettled(page, "checkbox-person-pricing");
    await page.getByTestId("checkbox-person-pricing").click();
    await expect(
      page.getByTestId("checkbox-person-pricing").getAttribute("data-state"),
    ).resolves.toBe("checked");
    await page.getByTestId("button-save-configuration").click();
    await page.getByTestId("card-snooker").waitFor();
    const four = [1, 2, 3, 4].map((n) => ({ duration: "30 mins", price: "0", person_count: n }));
    await expect.poll(() => priceRows("Snooker"), { timeout: 5000 }).toEqual(four);
    await page.getByTestId("row-pricing-snooker-3").waitFor();
    await expect(page.getByTestId("row-pricing-snooker-3").textContent()).resolves.toContain(
      "30 mins + 4 person",
    );
    // A later save keeps the four rows and nothing else.
    await page.getByTestId("button-save-changes").click();
    await expect
      .poll(() => shownToasts(page))
      .toContainEqual({
        title: "Settings Saved",
        description: "All configurations have been saved successfully!",
      });
    expect(await priceRows("Snooker")).toEqual(
      [1, 2, 3, 4].map((n) => ({ duration: "30 mins", price: "0", person_count: n })),
    );
  });

  it("deleting PS5 leaves it at 0 seats, and the next save writes it back with count 0", async () => {
    const page = e2e.page;
    await page.getByTestId("button-delete-ps5").click();
    await page.getByText("Delete PS5 category?").waitFor();
    await page.getByRole("button", { name: "Delete category" }).click();
    await expect
      .poll(() => shownToasts(page))
      .toContainEqual({
        title: "Success",
        description: "Device category deleted",
      });
    await expect(page.getByTestId("text-count-ps5").textContent()).resolves.toBe("0");
    await expect.poll(async () => (await deviceRow("PS5"))?.count, { timeout: 5000 }).toBe(0);
  });

  it("a deleted custom category gets no rows from later saves", async () => {
    const page = e2e.page;
    await page.getByTestId("button-delete-vr racing").click();
    await page.getByRole("button", { name: "Delete category" }).click();
    await page.getByTestId("card-vr-racing").waitFor({ state: "detached" });
    await page.getByTestId("button-edit-pc-0").click();
    await page.getByTestId("input-price-pc-0").fill("80");
    await page.getByTestId("button-save-0").click();
    await expect.poll(async () => (await priceRows("PC"))[0]?.price, { timeout: 5000 }).toBe("80");
    await expect
      .poll(() => page.getByTestId("text-autosave-status").textContent())
      .toBe("All changes saved");
    for (const table of [
      "device_configs",
      "pricing_configs",
      "happy_hours_configs",
      "happy_hours_pricing",
    ]) {
      expect(
        await selectRows(e2e.driver, `SELECT id FROM ${table} WHERE category = 'VR Racing'`),
      ).toEqual([]);
    }
  });
});
