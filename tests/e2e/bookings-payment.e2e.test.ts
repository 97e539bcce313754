import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import { shownToasts } from "./harness/screens";
import { seedCategory, selectRows } from "./harness/seed";
import { bookingRow, mainList, openDashboard, seedBooking } from "./bookings-fixtures";

// Payment and archiving on the dashboard over the real SQL bridge: the
// selection rules, Calculate, a full cash payment, a split payment with its
// checks, and Refresh moving paid, ended bookings into the history.

const e2e = createE2ESession({ mode: "desktop" });
const ids: Record<string, string> = {};

interface PaymentRow {
  payment_status: string;
  payment_method: string | null;
  cash_amount: string | null;
  upi_amount: string | null;
  last_payment_action: string | null;
}

const toastTitled = (page: Page, title: string) =>
  expect.poll(async () => (await shownToasts(page)).find((t) => t.title === title));

const tick = (page: Page, id: string) =>
  mainList(page).getByTestId(`checkbox-booking-${id}`).click();
const checked = (page: Page, id: string) =>
  mainList(page).getByTestId(`checkbox-booking-${id}`).getAttribute("data-state");

beforeAll(async () => {
  await seedCategory(e2e.driver, "PC", 6);
  const group = { groupId: "GRP-PAY", groupCode: "GRP-PAY", customer: "Ravi", status: "expired" };
  ids.g1 = await seedBooking(e2e, {
    ...group,
    seat: 1,
    from: "2026-12-15T08:30",
    to: "2026-12-15T09:30",
    price: "100",
  });
  ids.g2 = await seedBooking(e2e, {
    ...group,
    seat: 2,
    from: "2026-12-15T08:30",
    to: "2026-12-15T09:30",
    price: "150",
  });
  ids.done = await seedBooking(e2e, {
    seat: 3,
    customer: "Meera",
    from: "2026-12-15T09:00",
    to: "2026-12-15T09:45",
    status: "completed",
    price: "80",
    foodOrders: [{ foodId: "x", foodName: "Tea", price: "10", quantity: 1 }],
  });
  ids.live = await seedBooking(e2e, {
    seat: 4,
    customer: "Kabir",
    from: "2026-12-15T09:30",
    to: "2026-12-15T11:00",
    price: "60",
  });
  ids.unpaid = await seedBooking(e2e, {
    seat: 5,
    customer: "Zoya",
    from: "2026-12-15T08:00",
    to: "2026-12-15T09:00",
    status: "expired",
  });
  await openDashboard(e2e, "2026-12-15T10:00");
});

describe("payment and archiving", () => {
  it("keeps a selection to one group or to individual bookings", async () => {
    const page = e2e.page;
    await page.getByTestId("button-calculate").click();
    await toastTitled(page, "No Bookings Selected").toEqual({
      title: "No Bookings Selected",
      description: "Please select bookings from the list to calculate the total",
    });

    await tick(page, ids.g1!);
    await tick(page, ids.done!);
    await toastTitled(page, "Select one group or individuals").toEqual({
      title: "Select one group or individuals",
      description: "Clear the group selection before selecting individual bookings.",
    });
    expect(await checked(page, ids.done!)).toBe("unchecked");
    await tick(page, ids.g1!);

    await tick(page, ids.done!);
    await tick(page, ids.g2!);
    await toastTitled(page, "Select one group at a time").toEqual({
      title: "Select one group at a time",
      description: "A group payment must contain only the devices in that group.",
    });
    expect(await checked(page, ids.g2!)).toBe("unchecked");
  });

  it("totals the selection with its food and takes a full cash payment", async () => {
    const page = e2e.page;
    await tick(page, ids.live!);
    await expect.poll(() => page.getByTestId("button-calculate").textContent()).toContain("(2)");
    await page.getByTestId("button-calculate").click();
    await toastTitled(page, "Total Amount Calculated").toEqual({
      title: "Total Amount Calculated",
      description: "Total: ₹150.00 from 2 selected booking(s)",
    });

    await page.getByTestId("button-payment-method").click();
    const dialog = page.getByTestId("dialog-payment");
    await expect.poll(() => dialog.getByTestId("text-grand-total").textContent()).toBe("₹150");
    await dialog.getByText("Total: 2 bookings from 2 customers").waitFor();
    await dialog.getByTestId("button-payment-cash").click();
    await toastTitled(page, "Payment Confirmed").toEqual({
      title: "Payment Confirmed",
      description: "2 booking(s) marked as paid via Cash",
    });
    for (const id of [ids.done!, ids.live!]) {
      const row = await bookingRow<PaymentRow>(e2e, id);
      expect([row?.payment_status, row?.payment_method, row?.cash_amount]).toEqual([
        "paid",
        "cash",
        null,
      ]);
    }
    await expect.poll(() => page.getByTestId("button-calculate").textContent()).toContain("(0)");
  });

  it("checks a split payment's parts before recording them on the whole group", async () => {
    const page = e2e.page;
    await mainList(page).getByTestId("checkbox-session-GRP-PAY").click();
    await page.getByTestId("button-payment-method").click();
    await page.getByTestId("dialog-payment").getByTestId("button-payment-split").click();
    const split = page.getByTestId("dialog-split-payment");
    await expect.poll(() => split.getByTestId("text-total-amount").textContent()).toBe("₹250");

    await split.getByTestId("input-cash-amount").fill("100");
    await split.getByTestId("input-card-amount").fill("200");
    await expect.poll(() => split.getByTestId("input-upi-amount").inputValue()).toBe("0.00");
    await split.getByTestId("button-confirm-split-payment").click();
    await toastTitled(page, "Amount Mismatch").toEqual({
      title: "Amount Mismatch",
      description: "Cash (₹100) + UPI (₹0) + Card (₹200) must equal Total (₹250)",
    });

    await split.getByTestId("input-cash-amount").fill("-50");
    await split.getByTestId("input-card-amount").fill("0");
    await split.getByTestId("button-confirm-split-payment").click();
    await toastTitled(page, "Invalid Amounts").toEqual({
      title: "Invalid Amounts",
      description: "Amounts cannot be negative",
    });
    expect((await bookingRow<PaymentRow>(e2e, ids.g1!))?.payment_status).toBe("unpaid");

    // Cash the field cannot read is not recorded as 0 cash with the whole total as UPI.
    await split.getByTestId("input-card-amount").fill("");
    await split.getByTestId("input-cash-amount").fill("1e309");
    await expect.poll(() => split.getByTestId("input-upi-amount").inputValue()).toBe("250.00");
    await split.getByTestId("button-confirm-split-payment").click();
    await toastTitled(page, "Invalid Amounts").toEqual({
      title: "Invalid Amounts",
      description: "Cash amount: Please enter the amount as a number, such as 250 or 99.50",
    });
    expect((await bookingRow<PaymentRow>(e2e, ids.g1!))?.payment_status).toBe("unpaid");

    await split.getByTestId("input-cash-amount").fill("");
    await split.getByTestId("input-card-amount").fill("50");
    await expect.poll(() => split.getByTestId("input-upi-amount").inputValue()).toBe("200.00");
    await split.getByTestId("button-confirm-split-payment").click();
    await toastTitled(page, "Split Payment Recorded").toEqual({
      title: "Split Payment Recorded",
      description: "Cash: ₹0.00 | UPI: ₹200.00 | Card: ₹50.00",
    });
    for (const id of [ids.g1!, ids.g2!]) {
      const row = await bookingRow<PaymentRow>(e2e, id);
      expect([row?.payment_method, row?.cash_amount, row?.upi_amount]).toEqual([
        "split",
        "0.00",
        "200.00",
      ]);
      expect(JSON.parse(row!.last_payment_action!)).toEqual({ cardAmount: "50.00" });
    }
  });

  it("Refresh moves the paid, ended bookings into the history and leaves the rest", async () => {
    const page = e2e.page;
    await page.getByTestId("button-refresh-list").click();
    await toastTitled(page, "List Refreshed").toEqual({
      title: "List Refreshed",
      description: "3 booking(s) moved to history",
    });
    const live = await selectRows<{ id: string }>(
      e2e.driver,
      "SELECT id FROM bookings ORDER BY seat_number",
    );
    expect(live.map((r) => r.id)).toEqual([ids.live, ids.unpaid]);
    const history = await selectRows<{ booking_id: string; status: string }>(
      e2e.driver,
      "SELECT booking_id, status FROM booking_history ORDER BY seat_number",
    );
    expect(history).toEqual([
      { booking_id: ids.g1, status: "expired" },
      { booking_id: ids.g2, status: "expired" },
      { booking_id: ids.done, status: "completed" },
    ]);
    await expect.poll(() => mainList(page).getByTestId(`badge-device-${ids.done}`).count()).toBe(0);
  });
});
