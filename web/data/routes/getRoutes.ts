// GET routes of the local API, in dispatch order. Reads are never logged.

import {
  parseRequest,
  exact,
  findRoute,
  prefix,
  segment,
  type Route,
  type RouteRequest,
} from "./routeTable";
import { storageOp } from "./routeStorage";

/** A query parameter, or undefined when it is missing or empty. */
function param(request: RouteRequest, name: string): string | undefined {
  const value = request.query.get(name);
  return value === null || value === "" ? undefined : value;
}

function wholeNumber(text: string | undefined): number | undefined {
  if (text === undefined) return undefined;
  const n = Number.parseInt(text, 10);
  return Number.isNaN(n) ? undefined : n;
}

/** Today at the slot's local hour and minute (seconds 0), or null for a slot that is not HH:MM. */
function todayAt(slot: string): Date | null {
  const match = /^(\d{1,2}):(\d{2})$/.exec(slot.trim());
  if (!match) return null;
  const hours = Number(match[1]);
  const minutes = Number(match[2]);
  if (hours > 23 || minutes > 59) return null;
  const at = new Date();
  at.setHours(hours, minutes, 0, 0);
  return at;
}

export const getRoutes: readonly Route[] = [
  exact("health", () => ({ status: "ok" })),
  exact("bookings", () => storageOp("getAllBookings")()),
  exact("bookings/active", () => storageOp("getActiveBookings")()),
  prefix("bookings/available-seats", (r) =>
    storageOp("getAvailableSeats")(
      param(r, "date"),
      param(r, "timeSlot"),
      wholeNumber(param(r, "durationMinutes")),
    ),
  ),
  prefix("bookings/check-promotions", (r) =>
    storageOp("checkPromotions")(
      param(r, "category") ?? "",
      param(r, "duration") ?? "",
      wholeNumber(param(r, "personCount")) ?? 1,
    ),
  ),
  prefix("bookings/", (r) => storageOp("getBookingById")(segment(r, 1))),
  exact("device-config", () => storageOp("getAllDeviceConfigs")()),
  exact("pricing-config", () => storageOp("getAllPricingConfigs")()),
  exact(["food", "food-items"], () => storageOp("getAllFoodItems")()),
  exact("food-items/inventory", () => storageOp("getInventoryItems")()),
  exact("food-items/expiring", () => storageOp("getExpiringItems")(7)),
  prefix("food-items/", (r) => storageOp("getFoodItemById")(segment(r, 1))),
  exact("expenses", () => storageOp("getAllExpenses")()),
  exact(["history", "booking-history"], () => storageOp("getBookingHistory")()),
  exact("activity-logs", () => storageOp("getActivityLogs")()),
  exact("notifications", () => storageOp("getNotifications")()),
  exact("notifications/unread", () => storageOp("getUnreadNotifications")()),
  exact("happy-hours-config", () => storageOp("getAllHappyHoursConfigs")()),
  exact("happy-hours-pricing", () => storageOp("getAllHappyHoursPricing")()),
  prefix("happy-hours-active/", async (r) => ({
    active: await storageOp("isHappyHoursActive")(segment(r, 1)),
  })),
  prefix("happy-hours-active-for-time/", async (r) => {
    const slot = param(r, "timeSlot");
    const at = slot === undefined ? null : todayAt(slot);
    if (at === null) return { active: false };
    return { active: await storageOp("isHappyHoursActiveForTime")(at, segment(r, 1)) };
  }),
  exact("gaming-center-info", () => storageOp("getGamingCenterInfo")()),
  exact("gallery-images", () => storageOp("getAllGalleryImages")()),
  exact("facilities", () => storageOp("getAllFacilities")()),
  exact("games", () => storageOp("getAllGames")()),
  exact("session-groups", () => storageOp("getAllSessionGroups")()),
  exact("users", () => storageOp("getAllUsers")()),
  exact("staff-visibility", () => storageOp("getStaffVisibilitySettings")()),
  exact("app-settings", () => storageOp("getAppSettings")()),
  exact("server-time", () => ({ serverTime: new Date().toISOString() })),
  exact("inventory", () => storageOp("getInventoryItems")()),
  exact("inventory/low-stock", () => storageOp("getLowStockItems")()),
  exact("inventory/reorder-list", () => storageOp("getReorderList")()),
  exact("stock-batches", () => storageOp("getAllStockBatches")()),
  prefix("analytics/usage", (r) =>
    storageOp("getAnalyticsUsage")(param(r, "timeRange") ?? "today"),
  ),
  exact("ai/traffic/predictions", () => storageOp("getTrafficPredictions")()),
  exact("ai/maintenance/predictions", () => storageOp("getMaintenancePredictions")()),
  prefix("reports/stats", (r) =>
    storageOp("getReportsStats")(
      param(r, "period") ?? "daily",
      param(r, "startDate"),
      param(r, "endDate"),
    ),
  ),
  prefix("reports/history", (r) =>
    storageOp("getReportsHistory")(
      param(r, "period") ?? "daily",
      param(r, "startDate"),
      param(r, "endDate"),
    ),
  ),
];

/**
 * Serves a read of a local API path (without "/api/"). A path no route takes
 * logs "Unhandled GET endpoint: <path>" and gives undefined: the public pages
 * read such paths and show their empty states.
 */
export async function handleGetRequest(path: string): Promise<unknown> {
  const request = parseRequest(path);
  const found = findRoute(getRoutes, request);
  if (!found) {
    console.warn(`Unhandled GET endpoint: ${path}`);
    return undefined;
  }
  return found.serve(request);
}
