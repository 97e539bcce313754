import { beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import { foodRow, openSignedIn, seedFood } from "./food-fixtures";

// West of UTC a date-only expiry read as UTC midnight falls on the day
// before in local time. The catalogue card, the edit form and the inventory
// row's mark all show the stored calendar day.

const e2e = createE2ESession({ mode: "desktop", timezoneId: "America/Los_Angeles" });
const page = () => e2e.page;
let chipsId = "";

beforeAll(async () => {
  chipsId = await seedFood(e2e.driver, {
    name: "Chips",
    currentStock: 20,
    expiryDate: "2025-03-09",
  });
  await page().clock.install({ time: new Date("2025-03-05T10:00:00-08:00") });
  await openSignedIn(e2e, "/food", "page-food");
});

describe("a date-only expiry west of UTC", () => {
  it("shows as its own day on the card and reopens as that day", async () => {
    const expiry = page().getByTestId(`text-food-expiry-${chipsId}`);
    await expect.poll(() => expiry.textContent()).toBe("3/9/2025");
    await page().getByTestId(`button-edit-food-${chipsId}`).click();
    expect(await page().getByTestId("input-edit-expiry-date").inputValue()).toBe("2025-03-09");
    await page().getByTestId("button-confirm-edit-food").click();
    await page().getByTestId("dialog-edit-food").waitFor({ state: "detached" });
    expect((await foodRow(e2e.driver, chipsId)).expiry_date).toBe("2025-03-09");
  });

  it("shows as its own day in the inventory row's mark", async () => {
    await e2e.goto("/inventory");
    const mark = page().getByTestId(`text-expiry-${chipsId}`);
    await expect.poll(() => mark.textContent()).toBe("Expires: 3/9/2025");
    expect(await page().getByTestId("alert-expiring").textContent()).toContain("1 item");
  });
});
