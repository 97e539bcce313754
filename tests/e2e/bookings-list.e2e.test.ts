import { beforeAll, describe, expect, it } from "vitest";
import { cafeTime } from "./harness/clock";
import { createE2ESession } from "./harness/e2e-session";
import { shownToasts } from "./harness/screens";
import { seedCategory } from "./harness/seed";
import { bookingRow, mainList, openDashboard, rowAction, seedBooking } from "./bookings-fixtures";

// The bookings list on the dashboard over the real SQL bridge: search that
// keeps a group whole, grouping, moving a booking to another seat (and the
// request layer's refusal), naming a pending customer and the countdown's
// warning colour at five minutes.

const e2e = createE2ESession({ mode: "desktop" });
const ids: Record<string, string> = {};

beforeAll(async () => {
  await seedCategory(e2e.driver, "PC", 6);
  ids.ravi1 = await seedBooking(e2e, {
    seat: 1,
    customer: "Ravi",
    phone: "9876500001",
    from: "2026-12-15T09:00",
    to: "2026-12-15T12:00",
    groupId: "GRP-E2E",
    groupCode: "GRP-E2E",
  });
  ids.ravi2 = await seedBooking(e2e, {
    seat: 2,
    customer: "Ravi",
    phone: "9876500002",
    from: "2026-12-15T09:00",
    to: "2026-12-15T12:00",
    groupId: "GRP-E2E",
    groupCode: "GRP-E2E",
  });
  ids.meera = await seedBooking(e2e, {
    seat: 3,
    customer: "Meera",
    from: "2026-12-15T09:30",
    to: "2026-12-15T10:05:01",
  });
  ids.later = await seedBooking(e2e, {
    seat: 5,
    customer: "Kabir",
    from: "2026-12-15T10:30",
    to: "2026-12-15T11:30",
    status: "upcoming",
    tags: ["upcoming"],
  });
  ids.pending = await seedBooking(e2e, {
    seat: 6,
    customer: "Pending customer",
    from: "2026-12-15T13:00",
    to: "2026-12-15T14:00",
    status: "upcoming",
    tags: ["upcoming"],
  });
  await openDashboard(e2e, "2026-12-15T10:00");
});

describe("the bookings list", () => {
  it("groups a group booking under its code and keeps it whole in a phone search", async () => {
    const list = mainList(e2e.page);
    const header = list.getByTestId("text-header-GRP-E2E");
    await expect.poll(() => header.textContent()).toBe("Group: GRP-E2E");
    await expect
      .poll(() => list.getByTestId("text-total-GRP-E2E").textContent())
      .toBe("Total: ₹200");

    await list.getByTestId("input-search-bookings").fill("500002");
    await expect.poll(() => list.getByTestId(`badge-device-${ids.ravi1}`).count()).toBe(1);
    await expect.poll(() => list.getByTestId(`badge-device-${ids.meera}`).count()).toBe(0);
    await list.getByTestId("input-search-bookings").fill("meera");
    await expect.poll(() => list.getByTestId(`badge-device-${ids.meera}`).count()).toBe(1);
    await expect.poll(() => list.getByTestId(`badge-device-${ids.ravi1}`).count()).toBe(0);
    await list.getByTestId("input-search-bookings").fill("");
  });

  it("turns the countdown to the warning colour at exactly five minutes", async () => {
    const timer = mainList(e2e.page)
      .getByTestId(`row-booking-${ids.meera}`)
      .getByTestId("timer-display");
    await expect.poll(() => timer.textContent()).toBe("00:05:01");
    await expect.poll(() => timer.getAttribute("class")).toContain("text-chart-1");
    await e2e.page.clock.setFixedTime(cafeTime("2026-12-15T10:00:01"));
    await expect.poll(() => timer.textContent()).toBe("00:05:00");
    await expect.poll(() => timer.getAttribute("class")).toContain("text-chart-3");
  });

  it("refuses a seat taken meanwhile with the request layer's message and keeps the booking", async () => {
    const page = e2e.page;
    await rowAction(page, ids.meera!, "Change Seat");
    const dialog = page.getByTestId("dialog-seat-change");
    await expect.poll(() => dialog.getByTestId("button-select-seat-PC-4").count()).toBe(1);
    expect(await dialog.getByTestId("button-select-seat-PC-1").count()).toBe(0);
    expect(await dialog.getByTestId("button-select-seat-PC-3").count()).toBe(0);
    await dialog.getByTestId("button-select-seat-PC-4").click();
    // Another counter books PC-4 before this one confirms.
    await seedBooking(e2e, {
      seat: 4,
      customer: "Zoya",
      from: "2026-12-15T09:45",
      to: "2026-12-15T10:30",
    });
    await dialog.getByTestId("button-confirm-seat-change").click();
    await expect
      .poll(async () => (await shownToasts(page)).find((t) => t.title === "Seat Change Failed"))
      .toEqual({
        title: "Seat Change Failed",
        description: "Seat PC-4 is already occupied for this time. Please select another seat.",
      });
    expect((await bookingRow<{ seat_name: string }>(e2e, ids.meera!))?.seat_name).toBe("PC-3");
  });

  it("moves a booking to a free seat and offers a refresh", async () => {
    const page = e2e.page;
    await rowAction(page, ids.later!, "Change Seat");
    const dialog = page.getByTestId("dialog-seat-change");
    await dialog.getByTestId("button-select-seat-PC-6").waitFor();
    await expect.poll(() => dialog.getByTestId("button-select-seat-PC-5").count()).toBe(0);
    await dialog.getByTestId("button-select-seat-PC-6").click();
    await expect
      .poll(() => dialog.getByTestId("button-confirm-seat-change").textContent())
      .toBe("Change to PC-6");
    await dialog.getByTestId("button-confirm-seat-change").click();
    const prompt = page.getByTestId("dialog-refresh-prompt");
    await prompt.getByText("Seat Changed Successfully").waitFor();
    await prompt.getByTestId("button-close-refresh").click();
    const row = await bookingRow<{ seat_name: string; seat_number: number }>(e2e, ids.later!);
    expect([row?.seat_name, row?.seat_number]).toEqual(["PC-6", 6]);
    await expect
      .poll(() => mainList(page).getByTestId(`badge-device-${ids.later}`).textContent())
      .toBe("PC-6");
  });

  it("names a pending customer, refusing a short WhatsApp number", async () => {
    const page = e2e.page;
    await mainList(page).getByTestId(`button-fill-details-${ids.pending}`).first().click();
    const dialog = page.getByTestId("dialog-fill-customer-details");
    await dialog.getByTestId("input-fill-customer-name").fill("  Nisha  ");
    await dialog.getByTestId("input-fill-customer-whatsapp").fill("98765");
    await expect
      .poll(() => dialog.getByTestId("text-fill-customer-hint").textContent())
      .toBe("Please enter all 10 digits (5 more needed)");
    expect(await dialog.getByTestId("button-save-fill-details").isDisabled()).toBe(true);
    await dialog.getByTestId("input-fill-customer-whatsapp").fill("98765-43210x");
    await dialog.getByTestId("button-save-fill-details").click();
    await expect
      .poll(async () => (await shownToasts(page)).find((t) => t.title === "Customer details saved"))
      .toBeTruthy();
    const row = await bookingRow<{ customer_name: string; whatsapp_number: string }>(
      e2e,
      ids.pending!,
    );
    expect([row?.customer_name, row?.whatsapp_number]).toEqual(["Nisha", "9876543210"]);
    await expect
      .poll(() => mainList(page).getByTestId(`text-customer-${ids.pending}`).textContent())
      .toBe("Nisha");
  });
});
