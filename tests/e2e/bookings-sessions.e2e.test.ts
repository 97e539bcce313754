import { randomUUID } from "node:crypto";
import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { cafeTime } from "./harness/clock";
import { createE2ESession } from "./harness/e2e-session";
import { shownToasts } from "./harness/screens";
import { executeSql, seedCategory, seedPriceTier, selectRows } from "./harness/seed";
import { bookingRow, mainList, openDashboard, rowAction, seedBooking } from "./bookings-fixtures";

// Session dialogs on the dashboard over the real SQL bridge: extension by a
// preset and by a custom 45 minutes priced pro rata, food capped by stock
// with the stock given back on removal, and a made-to-order item that never
// moves stock.

const e2e = createE2ESession({ mode: "desktop" });
let sessionId = "";
const food = { chips: "", maggi: "" };

interface Row {
  price: string;
  end_time: string;
  food_orders: string;
}

async function seedFood(name: string, stock: number, category: string): Promise<string> {
  const id = randomUUID();
  await executeSql(
    e2e.driver,
    "INSERT INTO food_items (id, name, price, current_stock, min_stock_level, category) VALUES ($1, $2, $3, $4, 1, $5)",
    [id, name, "30", stock, category],
  );
  return id;
}

const stockOf = async (id: string) =>
  (
    await selectRows<{ current_stock: number }>(
      e2e.driver,
      "SELECT current_stock FROM food_items WHERE id = $1",
      [id],
    )
  )[0]?.current_stock;

const toastTitled = (page: Page, title: string) =>
  expect.poll(async () => (await shownToasts(page)).find((t) => t.title === title));

beforeAll(async () => {
  await seedCategory(e2e.driver, "PC", 4);
  await seedPriceTier(e2e.driver, { category: "PC", duration: "30 mins", price: "40" });
  await seedPriceTier(e2e.driver, { category: "PC", duration: "2 hours", price: "150" });
  sessionId = await seedBooking(e2e, {
    seat: 1,
    customer: "Asha",
    from: "2026-12-15T09:00",
    to: "2026-12-15T11:00",
    price: "100",
  });
  food.chips = await seedFood("Chips", 2, "trackable");
  food.maggi = await seedFood("Maggi", 0, "made-to-order");
  await openDashboard(e2e, "2026-12-15T10:00");
});

describe("session dialogs", () => {
  it("extends by a preset, with an hour added at twice the half-hour price", async () => {
    const page = e2e.page;
    await rowAction(page, sessionId, "Extend");
    const dialog = page.getByTestId("dialog-extend-session");
    await dialog.getByText("Extend Session - PC-1").waitFor();
    await expect
      .poll(() => dialog.getByTestId("option-extend-1 hour").textContent())
      .toBe("1 hour₹80");
    await dialog.getByTestId("option-extend-30 mins").click();
    await dialog.getByTestId("button-confirm-extend").click();
    await toastTitled(page, "Session Extended").toEqual({
      title: "Session Extended",
      description: "PC-1 extended by 30 mins - ₹40 added",
    });
    const row = await bookingRow<Row>(e2e, sessionId);
    expect(row?.price).toBe("140.00");
    expect(new Date(row!.end_time).getTime()).toBe(cafeTime("2026-12-15T11:30").getTime());
  });

  it("extends by a custom 45 minutes at 60, priced pro rata", async () => {
    const page = e2e.page;
    await rowAction(page, sessionId, "Extend");
    const dialog = page.getByTestId("dialog-extend-session");
    await dialog.getByTestId("option-extend-custom").click();
    await dialog.getByTestId("input-extend-hours").fill("0");
    await dialog.getByTestId("input-extend-minutes").fill("45");
    await expect.poll(() => dialog.getByTestId("input-extend-amount").inputValue()).toBe("60");
    await dialog.getByTestId("button-confirm-extend").click();
    await toastTitled(page, "Session Extended").toEqual({
      title: "Session Extended",
      description: "PC-1 extended by 45 mins - ₹60 added",
    });
    await expect.poll(async () => (await bookingRow<Row>(e2e, sessionId))?.price).toBe("200.00");
    const row = await bookingRow<Row>(e2e, sessionId);
    expect(new Date(row!.end_time).getTime()).toBe(cafeTime("2026-12-15T12:15").getTime());
  });

  it("caps food at the stock, takes it on adding and leaves made-to-order stock alone", async () => {
    const page = e2e.page;
    await rowAction(page, sessionId, "Add Food");
    const dialog = page.getByTestId("dialog-add-food-to-booking");
    await dialog.getByTestId(`button-increase-${food.chips}`).click();
    await dialog.getByTestId(`button-increase-${food.chips}`).click();
    await expect.poll(() => dialog.getByTestId(`quantity-${food.chips}`).textContent()).toBe("2");
    expect(await dialog.getByTestId(`button-increase-${food.chips}`).isDisabled()).toBe(true);
    await dialog.getByTestId(`button-increase-${food.maggi}`).click();
    await expect
      .poll(() => dialog.getByTestId(`stock-status-${food.maggi}`).textContent())
      .toBe("Available - Made to Order");
    await dialog.getByTestId("button-confirm-add-food-booking").click();
    await dialog.waitFor({ state: "detached" });
    await toastTitled(page, "Food Added").toEqual({
      title: "Food Added",
      description: "Food items added to PC-1 - ₹90",
    });
    expect(await stockOf(food.chips)).toBe(0);
    expect(await stockOf(food.maggi)).toBe(0);
    const lines = JSON.parse((await bookingRow<Row>(e2e, sessionId))!.food_orders) as {
      foodName: string;
      quantity: number;
    }[];
    expect(lines.map((l) => [l.foodName, l.quantity])).toEqual([
      ["Chips", 2],
      ["Maggi", 1],
    ]);
    await expect
      .poll(() => mainList(page).getByTestId(`text-price-${sessionId}`).textContent())
      .toBe("₹290");
  });

  it("gives the stock back when a line is removed, and none for a made-to-order line", async () => {
    const page = e2e.page;
    await mainList(page).getByTestId(`button-food-${sessionId}`).click();
    await page.getByTestId(`button-delete-food-${sessionId}-1`).click();
    await toastTitled(page, "Food Item Removed").toBeTruthy();
    expect(await stockOf(food.maggi)).toBe(0);
    await expect
      .poll(async () => JSON.parse((await bookingRow<Row>(e2e, sessionId))!.food_orders).length)
      .toBe(1);
    await expect.poll(() => page.getByTestId(`food-item-${sessionId}-1`).count()).toBe(0);
    await page.getByTestId(`button-delete-food-${sessionId}-0`).click();
    await expect.poll(() => stockOf(food.chips)).toBe(2);
    await expect.poll(async () => (await bookingRow<Row>(e2e, sessionId))?.food_orders).toBe("[]");
  });
});
