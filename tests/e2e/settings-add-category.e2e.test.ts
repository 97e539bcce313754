import { beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import { shownToasts, signIn, waitForSplashToEnd } from "./harness/screens";
import { seedAdministrator, seedCategory, selectRows } from "./harness/seed";
import { openSettings } from "./settings-fixtures";

// The add-category dialog used as a café owner uses it, at the driver's
// speed with nothing waited for between the steps: one category after
// another, a box ticked in a dialog opened again right after an add.

const e2e = createE2ESession({ mode: "desktop" });

const deviceRows = () =>
  selectRows<{ category: string; count: number }>(
    e2e.driver,
    "SELECT category, count FROM device_configs ORDER BY category",
  );

beforeAll(async () => {
  const admin = await seedAdministrator(e2e.driver);
  await seedCategory(e2e.driver, "PC", 2);
  await seedCategory(e2e.driver, "PS5", 2);
  await e2e.goto("/");
  await waitForSplashToEnd(e2e.page);
  await signIn(e2e.page, admin.username, admin.password);
  await e2e.page.getByTestId("page-dashboard").getByText("Seat Management").waitFor();
});

describe("settings: adding categories one after another", () => {
  it("a box ticked in the dialog opened again after two adds stays ticked, and the dialog stays open", async () => {
    const page = e2e.page;
    await openSettings(page);
    const name = page.getByTestId("input-configuration-name");
    const quantity = page.getByTestId("input-configuration-quantity");
    const save = page.getByTestId("button-save-configuration");
    const box = page.getByTestId("checkbox-person-pricing");

    await page.getByTestId("button-add-configuration").click();
    await name.fill("Pool Table");
    await quantity.fill("2");
    await save.click();
    await page.getByTestId("card-pool-table").waitFor();

    await page.getByTestId("button-add-configuration").click();
    await name.fill("Darts");
    await quantity.fill("");
    await save.click();
    await page.getByTestId("card-darts").waitFor();

    await page.getByTestId("button-add-configuration").click();
    await name.fill("Snooker");
    await quantity.fill("1");
    await box.click();
    await expect(box.getAttribute("data-state")).resolves.toBe("checked");
    // Whatever the page reloads meanwhile, nothing closes the dialog.
    await page.waitForTimeout(1500);
    await expect(box.getAttribute("data-state")).resolves.toBe("checked");
    expect((await shownToasts(page)).map((toast) => toast.title)).not.toContain(
      "Configuration already exists",
    );
    await save.click();
    await page.getByTestId("card-snooker").waitFor();
    expect(await deviceRows()).toEqual([
      { category: "Darts", count: 0 },
      { category: "PC", count: 2 },
      { category: "PS5", count: 2 },
      { category: "Pool Table", count: 2 },
      { category: "Snooker", count: 1 },
    ]);
  });

  it("refuses a quantity that is not a whole number of seats, saying so, and stores nothing", async () => {
    const page = e2e.page;
    await page.getByTestId("button-add-configuration").click();
    await page.getByTestId("input-configuration-name").fill("Kart");
    const quantity = page.getByTestId("input-configuration-quantity");
    const error = page.getByTestId("text-configuration-quantity-error");
    const save = page.getByTestId("button-save-configuration");
    for (const typed of ["-1", "2.5", "1e3"]) {
      await quantity.fill(typed);
      await expect(error.textContent()).resolves.toBe(
        "A seat quantity is a whole number from 0 to 500",
      );
      await expect(save.isDisabled()).resolves.toBe(true);
    }
    // An entry the number field cannot read leaves its value empty: not 0 seats.
    await quantity.fill("");
    await quantity.pressSequentially("1e");
    await expect(error.textContent()).resolves.toBe(
      "A seat quantity is a whole number from 0 to 500",
    );
    await expect(save.isDisabled()).resolves.toBe(true);
    await quantity.fill("3");
    await expect(error.count()).resolves.toBe(0);
    await page.getByRole("button", { name: "Cancel" }).click();
    await page.getByTestId("dialog-add-configuration").waitFor({ state: "detached" });
    expect((await deviceRows()).map((row) => row.category)).not.toContain("Kart");
  });

  it("the panel stands still under the pointer: its opening frames near where it comes to rest, and no lift", async () => {
    const page = e2e.page;
    await page.getByTestId("button-add-configuration").click();
    const box = page.getByTestId("checkbox-person-pricing");
    const panel = page.getByTestId("dialog-add-configuration");
    const place = () =>
      box.evaluate((el) => {
        const { x, y } = el.getBoundingClientRect();
        return { x: Math.round(x), y: Math.round(y) };
      });
    // The opening motion held at its first frame.
    await panel.evaluate((el) =>
      el.getAnimations().forEach((motion) => {
        motion.pause();
        motion.currentTime = 0;
      }),
    );
    const first = await place();
    // The pointer coming over the panel leaves the motion in charge.
    await page.mouse.move(first.x + 8, first.y + 8);
    expect(await place()).toEqual(first);
    await panel.evaluate((el) => el.getAnimations().forEach((motion) => motion.finish()));
    const rest = await place();
    // Zoomed from 95 % and 2 % lower: some pixels, not half the panel's size.
    expect(Math.abs(first.x - rest.x)).toBeLessThan(20);
    expect(Math.abs(first.y - rest.y)).toBeLessThan(20);
    // Under the pointer the panel does not lift as a card does.
    await page.mouse.move(rest.x + 8, rest.y + 8);
    await page.waitForTimeout(400);
    expect(await place()).toEqual(rest);
    await page.keyboard.press("Escape");
    await panel.waitFor({ state: "detached" });
  });
});
