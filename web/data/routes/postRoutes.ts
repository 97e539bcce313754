// POST routes of the local API, in dispatch order.

import { exact, findRoute, parseRequest, pattern, segment, type Route } from "./routeTable";
import { storageOp } from "./routeStorage";
import { objectBody, optionalBody, type BodyObject } from "./requestBody";
import { readPaymentStatusBody, readSplitPaymentBody } from "./paymentBody";
import { checkCreateUser } from "./userAccountGuard";
import { readSettingsSaveBody } from "./settingsSaveBody";
import { unhandledWrite } from "./unhandledWrite";

/** {category, configs: list} bodies replace a category's rows; anything else is one new row. */
function categoryList(body: BodyObject): { category: string; entries: BodyObject[] } | null {
  const { category, configs } = body;
  if (typeof category !== "string" || category === "" || !Array.isArray(configs)) return null;
  return { category, entries: configs.map((entry) => ({ ...objectBody(entry), category })) };
}

export const postRoutes: readonly Route[] = [
  exact("bookings", (r) => storageOp("createBooking")(objectBody(r.body))),
  exact("device-config", (r) => {
    const body = objectBody(r.body);
    const hasCategory = typeof body.category === "string" && body.category !== "";
    const hasSeatsOrCount =
      (body.count !== undefined && body.count !== null) || Array.isArray(body.seats);
    return hasCategory && hasSeatsOrCount
      ? storageOp("upsertDeviceConfig")(body)
      : storageOp("createDeviceConfig")(body);
  }),
  // The settings page's full save: every device row, price and happy hour
  // it holds, in one all-or-nothing write.
  exact("device-config/full-save", (r) =>
    storageOp("saveSettingsConfiguration")(readSettingsSaveBody(r.body)),
  ),
  exact("pricing-config", async (r) => {
    const body = objectBody(r.body);
    const list = categoryList(body);
    if (list === null) return storageOp("createPricingConfig")(body);
    // One all-or-nothing replace: a failed save keeps the old prices.
    return storageOp("replacePricingConfigs")(list.category, list.entries);
  }),
  exact("happy-hours-config", (r) => {
    const body = objectBody(r.body);
    const list = categoryList(body);
    return list === null
      ? storageOp("createHappyHoursConfig")(body)
      : storageOp("upsertHappyHoursConfigs")(list.entries);
  }),
  exact("happy-hours-pricing", async (r) => {
    const body = objectBody(r.body);
    const list = categoryList(body);
    if (list === null) return storageOp("createHappyHoursPricing")(body);
    // The upsert replaces the category's rows in one all-or-nothing write, so
    // a separate delete first is needed only to empty the category.
    if (list.entries.length === 0) {
      await storageOp("deleteAllHappyHoursPricingByCategory")(list.category);
      return [];
    }
    return storageOp("upsertHappyHoursPricing")(list.entries);
  }),
  exact(["food", "food-items"], (r) => storageOp("createFoodItem")(objectBody(r.body))),
  pattern("food-items/:id/add-to-inventory", (r) => storageOp("addToInventory")(segment(r, 1))),
  pattern("food-items/:id/remove-from-inventory", (r) =>
    storageOp("removeFromInventory")(segment(r, 1)),
  ),
  pattern("food-items/:id/adjust-stock", (r) => {
    const body = objectBody(r.body);
    return storageOp("adjustStock")(segment(r, 1), body.quantity, body.type);
  }),
  exact("expenses", (r) => storageOp("createExpense")(objectBody(r.body))),
  exact("activity-logs", (r) => storageOp("createActivityLog")(objectBody(r.body))),
  exact("notifications", (r) => storageOp("createNotification")(objectBody(r.body))),
  exact("notifications/mark-all-read", async () => {
    await storageOp("markAllNotificationsAsRead")();
    return { success: true };
  }),
  exact("session-groups", (r) => storageOp("createSessionGroup")(objectBody(r.body))),
  exact("users", async (r) => {
    const body = objectBody(r.body);
    await checkCreateUser(body);
    return storageOp("createUser")(body);
  }),
  exact("bookings/archive", (r) => storageOp("archiveBooking")(objectBody(r.body))),
  exact("bookings/archive-expired", () => storageOp("archiveExpiredBookings")()),
  exact("bookings/archive-paid", (r) => {
    const ids = optionalBody(r.body).bookingIds;
    if (ids !== undefined && !Array.isArray(ids)) {
      throw new Error("bookingIds must be a list of booking ids.");
    }
    return storageOp("archivePaidBookings")((ids ?? []) as string[]);
  }),
  exact("bookings/payment-status", (r) => {
    const body = readPaymentStatusBody(r.body);
    return storageOp("updateBookingsPaymentStatus")(
      body.bookingIds,
      body.paymentStatus,
      body.paymentMethod,
    );
  }),
  exact("bookings/split-payment", (r) => {
    const body = readSplitPaymentBody(r.body);
    const split: { cashAmount?: string; upiAmount?: string; cardAmount: string } = {
      cardAmount: body.cardAmount,
    };
    if (body.cashAmount !== undefined) split.cashAmount = body.cashAmount;
    if (body.upiAmount !== undefined) split.upiAmount = body.upiAmount;
    return storageOp("updateBookingsPaymentStatus")(body.bookingIds, "paid", "split", split);
  }),
  exact("stock-batches", (r) => storageOp("createStockBatch")(objectBody(r.body))),
  exact("auth/complete-onboarding", () => ({ success: true })),
  exact("gaming-center-info", (r) => storageOp("updateGamingCenterInfo")(objectBody(r.body))),
  exact("gallery-images", (r) => storageOp("createGalleryImage")(objectBody(r.body))),
  exact("facilities", (r) => storageOp("createFacility")(objectBody(r.body))),
  exact("games", (r) => storageOp("createGame")(objectBody(r.body))),
  pattern("maintenance/:category/:seat/report-issue", (r) =>
    storageOp("reportDeviceIssue")(segment(r, 1), segment(r, 2), objectBody(r.body).issueType),
  ),
];

/** Serves a POST of a local API path (without "/api/"); an unserved path fails. */
export async function handlePostRequest(path: string, body?: unknown): Promise<unknown> {
  const request = parseRequest(path, body);
  const found = findRoute(postRoutes, request);
  if (!found) return unhandledWrite("POST", path);
  return found.serve(request);
}
