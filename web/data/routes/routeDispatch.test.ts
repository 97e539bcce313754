import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { apiRequest } from "../apiRequest";
import { installRecordingStorage, type RecordingStorage } from "./testing/recordingStorage";

let recorder: RecordingStorage;
let warn: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  recorder = installRecordingStorage();
  warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
});

afterEach(() => {
  recorder.restore();
  vi.restoreAllMocks();
});

type Case = [path: string, op: string, args: unknown[]];

describe("GET routes", () => {
  it.each<Case>([
    ["/api/bookings", "getAllBookings", []],
    ["bookings/active", "getActiveBookings", []],
    [
      "bookings/available-seats?date=2026-01-02&timeSlot=10:00&durationMinutes=90.5",
      "getAvailableSeats",
      ["2026-01-02", "10:00", 90],
    ],
    [
      "bookings/available-seats?date=&timeSlot=10:00",
      "getAvailableSeats",
      [undefined, "10:00", undefined],
    ],
    [
      "bookings/check-promotions?category=PC&duration=1%20hour",
      "checkPromotions",
      ["PC", "1 hour", 1],
    ],
    ["bookings/check-promotions?personCount=3", "checkPromotions", ["", "", 3]],
    ["bookings/b-1", "getBookingById", ["b-1"]],
    ["device-config", "getAllDeviceConfigs", []],
    ["pricing-config", "getAllPricingConfigs", []],
    ["food", "getAllFoodItems", []],
    ["food-items", "getAllFoodItems", []],
    ["/api/food-items/inventory", "getInventoryItems", []],
    ["food-items/expiring", "getExpiringItems", [7]],
    ["food-items/f1", "getFoodItemById", ["f1"]],
    ["expenses", "getAllExpenses", []],
    ["history", "getBookingHistory", []],
    ["booking-history", "getBookingHistory", []],
    ["activity-logs", "getActivityLogs", []],
    ["notifications", "getNotifications", []],
    ["notifications/unread", "getUnreadNotifications", []],
    ["happy-hours-config", "getAllHappyHoursConfigs", []],
    ["happy-hours-pricing", "getAllHappyHoursPricing", []],
    ["gaming-center-info", "getGamingCenterInfo", []],
    ["gallery-images", "getAllGalleryImages", []],
    ["facilities", "getAllFacilities", []],
    ["games", "getAllGames", []],
    ["session-groups", "getAllSessionGroups", []],
    ["users", "getAllUsers", []],
    ["staff-visibility", "getStaffVisibilitySettings", []],
    ["app-settings", "getAppSettings", []],
    ["inventory", "getInventoryItems", []],
    ["inventory/low-stock", "getLowStockItems", []],
    ["inventory/reorder-list", "getReorderList", []],
    ["stock-batches", "getAllStockBatches", []],
    ["analytics/usage?timeRange=week", "getAnalyticsUsage", ["week"]],
    ["analytics/usage", "getAnalyticsUsage", ["today"]],
    ["ai/traffic/predictions", "getTrafficPredictions", []],
    ["ai/maintenance/predictions", "getMaintenancePredictions", []],
    ["reports/stats/daily", "getReportsStats", ["daily", undefined, undefined]],
    [
      "reports/stats?period=weekly&startDate=2026-01-01&endDate=",
      "getReportsStats",
      ["weekly", "2026-01-01", undefined],
    ],
    ["reports/history?period=monthly", "getReportsHistory", ["monthly", undefined, undefined]],
  ])("%s reaches %s", async (path, op, args) => {
    const result = await apiRequest("GET", path);
    expect(recorder.calls).toEqual([{ op, args }]);
    expect(result).toEqual({ servedBy: op });
  });

  it("answers health and server time without storage", async () => {
    expect(await apiRequest("GET", "/api/health")).toEqual({ status: "ok" });
    const { serverTime } = (await apiRequest("GET", "server-time")) as { serverTime: string };
    expect(Math.abs(Date.parse(serverTime) - Date.now())).toBeLessThan(5000);
    expect(recorder.calls).toEqual([]);
  });

  it("wraps happy-hour checks in {active}", async () => {
    recorder.answer("isHappyHoursActive", async () => true);
    recorder.answer("isHappyHoursActiveForTime", async () => true);
    expect(await apiRequest("GET", "happy-hours-active/PC")).toEqual({ active: true });
    expect(await apiRequest("GET", "happy-hours-active-for-time/PC")).toEqual({ active: false });
    expect(await apiRequest("GET", "happy-hours-active-for-time/PC?timeSlot=")).toEqual({
      active: false,
    });
    expect(await apiRequest("GET", "happy-hours-active-for-time/PS5?timeSlot=14:30")).toEqual({
      active: true,
    });
    expect(recorder.calls.map((c) => c.op)).toEqual([
      "isHappyHoursActive",
      "isHappyHoursActiveForTime",
    ]);
    const [at, category] = recorder.calls[1]?.args as [Date, string];
    expect(category).toBe("PS5");
    expect([at.getHours(), at.getMinutes(), at.getSeconds()]).toEqual([14, 30, 0]);
    expect(at.toDateString()).toBe(new Date().toDateString());
  });

  it.each([
    "consumer/pricing",
    "consumer/center-info",
    "public/status",
    "profile",
    "staff",
    "reports/retention-metrics?period=monthly",
    "bookings?status=running",
  ])("yields nothing for the unserved %s", async (path) => {
    expect(await apiRequest("GET", `/api/${path}`)).toBeUndefined();
    expect(warn).toHaveBeenCalledWith(`Unhandled GET endpoint: ${path}`);
    expect(recorder.calls).toEqual([]);
  });
});

describe("POST routes", () => {
  it.each<[path: string, body: unknown, calls: Array<[string, unknown[]]>]>([
    ["bookings", { seatName: "PC-1" }, [["createBooking", [{ seatName: "PC-1" }]]]],
    ["bookings/archive", { id: "b1" }, [["archiveBooking", [{ id: "b1" }]]]],
    ["bookings/archive-expired", undefined, [["archiveExpiredBookings", []]]],
    ["bookings/archive-paid", { bookingIds: ["a", "b"] }, [["archivePaidBookings", [["a", "b"]]]]],
    ["bookings/archive-paid", undefined, [["archivePaidBookings", [[]]]]],
    [
      "device-config",
      { category: "VR", count: 4, seats: [] },
      [["upsertDeviceConfig", [{ category: "VR", count: 4, seats: [] }]]],
    ],
    [
      "device-config",
      { category: "VR", count: 0 },
      [["upsertDeviceConfig", [{ category: "VR", count: 0 }]]],
    ],
    ["device-config", { category: "VR" }, [["createDeviceConfig", [{ category: "VR" }]]]],
    [
      "pricing-config",
      { category: "PC", configs: [{ duration: "1 hour", price: "60" }] },
      [["replacePricingConfigs", ["PC", [{ duration: "1 hour", price: "60", category: "PC" }]]]],
    ],
    [
      "pricing-config",
      { category: "PC", price: "60" },
      [["createPricingConfig", [{ category: "PC", price: "60" }]]],
    ],
    [
      "happy-hours-config",
      { category: "PC", configs: [{ startTime: "14:00", category: "other" }] },
      [["upsertHappyHoursConfigs", [[{ startTime: "14:00", category: "PC" }]]]],
    ],
    ["happy-hours-config", { category: "PC" }, [["createHappyHoursConfig", [{ category: "PC" }]]]],
    [
      "happy-hours-pricing",
      { category: "PC", configs: [{ duration: "1 hour" }] },
      [["upsertHappyHoursPricing", [[{ duration: "1 hour", category: "PC" }]]]],
    ],
    [
      "happy-hours-pricing",
      { category: "PC", configs: [] },
      [["deleteAllHappyHoursPricingByCategory", ["PC"]]],
    ],
    ["food", { name: "Tea" }, [["createFoodItem", [{ name: "Tea" }]]]],
    ["food-items", { name: "Tea" }, [["createFoodItem", [{ name: "Tea" }]]]],
    ["food-items/f1/add-to-inventory", undefined, [["addToInventory", ["f1"]]]],
    ["food-items/f1/remove-from-inventory", undefined, [["removeFromInventory", ["f1"]]]],
    [
      "food-items/f1/adjust-stock",
      { quantity: 3, type: "add" },
      [["adjustStock", ["f1", 3, "add"]]],
    ],
    ["expenses", { amount: "10" }, [["createExpense", [{ amount: "10" }]]]],
    ["activity-logs", { action: "create" }, [["createActivityLog", [{ action: "create" }]]]],
    ["notifications", { title: "x" }, [["createNotification", [{ title: "x" }]]]],
    ["notifications/mark-all-read", undefined, [["markAllNotificationsAsRead", []]]],
    ["session-groups", { groupName: "g" }, [["createSessionGroup", [{ groupName: "g" }]]]],
    ["stock-batches", { quantity: 2 }, [["createStockBatch", [{ quantity: 2 }]]]],
    ["auth/complete-onboarding", undefined, []],
    ["gaming-center-info", { name: "Den" }, [["updateGamingCenterInfo", [{ name: "Den" }]]]],
    ["gallery-images", { imageUrl: "u" }, [["createGalleryImage", [{ imageUrl: "u" }]]]],
    ["facilities", { name: "Wi-Fi" }, [["createFacility", [{ name: "Wi-Fi" }]]]],
    ["games", { name: "Chess" }, [["createGame", [{ name: "Chess" }]]]],
    [
      "maintenance/PC/PC%201/report-issue",
      { issueType: "repair" },
      [["reportDeviceIssue", ["PC", "PC 1", "repair"]]],
    ],
  ])("%s reaches the right operations", async (path, body, calls) => {
    await apiRequest("POST", `/api/${path}`, body);
    expect(recorder.calls).toEqual(calls.map(([op, args]) => ({ op, args })));
  });

  it.each([
    ["notifications/mark-all-read", { success: true }],
    ["auth/complete-onboarding", { success: true }],
  ])("%s answers %o", async (path, answer) => {
    expect(await apiRequest("POST", path)).toEqual(answer);
  });

  it.each(["profile/change-password", "staff", "staff/u1/reset-password", "bookings/unknown"])(
    "fails for the unserved %s with the warning's text",
    async (path) => {
      await expect(apiRequest("POST", `/api/${path}`, { username: "x" })).rejects.toThrow(
        `Unhandled POST endpoint: ${path}`,
      );
      expect(warn).toHaveBeenCalledWith(`Unhandled POST endpoint: ${path}`);
      expect(recorder.calls).toEqual([]);
    },
  );

  it.each<[string, unknown]>([
    ["bookings", undefined],
    ["food-items", "Tea"],
    ["expenses", [1, 2]],
    ["pricing-config", { category: "PC", configs: ["bad"] }],
    ["bookings/archive-paid", { bookingIds: "b1" }],
  ])("refuses a %s body that is not an object of fields", async (path, body) => {
    await expect(apiRequest("POST", path, body)).rejects.toThrow(/must be/);
    expect(recorder.calls).toEqual([]);
  });
});

describe("PATCH and PUT routes", () => {
  it.each<[path: string, op: string, args: unknown[]]>([
    ["bookings/b1", "updateBooking", ["b1", { x: 1 }]],
    ["device-config/d1", "updateDeviceConfig", ["d1", { x: 1 }]],
    ["pricing-config/p1", "updatePricingConfig", ["p1", { x: 1 }]],
    ["food/f1", "updateFoodItem", ["f1", { x: 1 }]],
    ["food-items/f1", "updateFoodItem", ["f1", { x: 1 }]],
    ["expenses/e1", "updateExpense", ["e1", { x: 1 }]],
    ["happy-hours-config/h1", "updateHappyHoursConfig", ["h1", { x: 1 }]],
    ["happy-hours-pricing/h1", "updateHappyHoursPricing", ["h1", { x: 1 }]],
    ["gaming-center-info", "updateGamingCenterInfo", [{ x: 1 }]],
    ["gallery-images/g1", "updateGalleryImage", ["g1", { x: 1 }]],
    ["facilities/f1", "updateFacility", ["f1", { x: 1 }]],
    ["games/g1", "updateGame", ["g1", { x: 1 }]],
    ["staff-visibility", "updateStaffVisibilitySettings", [{ x: 1 }]],
    ["app-settings", "updateAppSettings", [{ x: 1 }]],
    ["notifications/n1/read", "markNotificationAsRead", ["n1"]],
  ])("%s reaches %s, by PATCH and by PUT", async (path, op, args) => {
    for (const method of ["PATCH", "PUT"]) {
      recorder.calls.length = 0;
      await apiRequest(method, `/api/${path}`, { x: 1 });
      expect(recorder.calls).toEqual([{ op, args }]);
    }
  });

  it("passes the maintenance status with the seat name decoded", async () => {
    await apiRequest("PUT", "maintenance/PC/PC%202/status", { status: "healthy", notes: "fan" });
    expect(recorder.calls).toEqual([
      { op: "updateDeviceMaintenanceStatus", args: ["PC", "PC 2", "healthy", "fan"] },
    ]);
  });

  it("answers {success} for marking a notification read", async () => {
    expect(await apiRequest("PATCH", "notifications/n1/read")).toEqual({ success: true });
  });

  it.each<[string, unknown]>([
    ["bookings/b1", undefined],
    ["food-items/f1", "price=5"],
    ["expenses/e1", ["amount"]],
  ])("refuses a %s patch that is not an object", async (path, body) => {
    await expect(apiRequest("PATCH", path, body)).rejects.toThrow(
      "The request body must be an object of fields.",
    );
    expect(recorder.calls).toEqual([]);
  });

  it.each(["profile", "staff/u1"])("fails for the unserved %s", async (path) => {
    await expect(apiRequest("PUT", path, { username: "x" })).rejects.toThrow(
      `Unhandled PATCH endpoint: ${path}`,
    );
    expect(warn).toHaveBeenCalledWith(`Unhandled PATCH endpoint: ${path}`);
  });
});

describe("DELETE routes", () => {
  it.each<[path: string, op: string, key: string]>([
    ["bookings/b1", "deleteBooking", "b1"],
    ["device-config/VR Zone", "deleteDeviceConfig", "VR Zone"],
    ["pricing-config/p1", "deletePricingConfig", "p1"],
    ["food/f1", "deleteFoodItem", "f1"],
    ["food-items/f1", "deleteFoodItem", "f1"],
    ["expenses/e1", "deleteExpense", "e1"],
    ["session-groups/s1", "deleteSessionGroup", "s1"],
    ["notifications/n1", "deleteNotification", "n1"],
    ["happy-hours-config/h1", "deleteHappyHoursConfig", "h1"],
    ["happy-hours-pricing/h1", "deleteHappyHoursPricing", "h1"],
    ["gallery-images/g1", "deleteGalleryImage", "g1"],
    ["facilities/f1", "deleteFacility", "f1"],
    ["games/g1", "deleteGame", "g1"],
  ])("%s reaches %s", async (path, op, key) => {
    expect(await apiRequest("DELETE", `/api/${path}`)).toEqual({ success: true });
    expect(recorder.calls).toEqual([{ op, args: [key] }]);
  });

  it("fails for the unserved staff/<id>", async () => {
    await expect(apiRequest("DELETE", "/api/staff/u1")).rejects.toThrow(
      "Unhandled DELETE endpoint: staff/u1",
    );
  });
});

describe("apiRequest", () => {
  it("refuses other methods", async () => {
    await expect(apiRequest("OPTIONS", "/api/bookings")).rejects.toThrow(
      "Unsupported method: OPTIONS",
    );
  });

  it("passes a storage failure on unchanged", async () => {
    const failure = new Error("Booking not found.");
    recorder.answer("updateBooking", async () => {
      throw failure;
    });
    await expect(apiRequest("PATCH", "bookings/zz", { status: "paused" })).rejects.toBe(failure);
  });
});

describe("encoded path segments", () => {
  // Callers encode names with encodeURIComponent; every route gets the name
  // back decoded exactly once, and an encoded "/" stays inside its segment.
  const names = ["VR Racing", "A/B", "Café", "100%"];
  type Call = (encoded: string) => Promise<unknown>;
  it.each<[label: string, call: Call, op: string, argIndex: number]>([
    [
      "GET happy-hours-active",
      (e) => apiRequest("GET", `happy-hours-active/${e}`),
      "isHappyHoursActive",
      0,
    ],
    [
      "GET happy-hours-active-for-time",
      (e) => apiRequest("GET", `happy-hours-active-for-time/${e}?timeSlot=14:30`),
      "isHappyHoursActiveForTime",
      1,
    ],
    ["GET bookings/<id>", (e) => apiRequest("GET", `bookings/${e}`), "getBookingById", 0],
    [
      "DELETE device-config",
      (e) => apiRequest("DELETE", `device-config/${e}`),
      "deleteDeviceConfig",
      0,
    ],
    [
      "PATCH device-config",
      (e) => apiRequest("PATCH", `device-config/${e}`, {}),
      "updateDeviceConfig",
      0,
    ],
    [
      "PUT maintenance status",
      (e) => apiRequest("PUT", `maintenance/${e}/${e}/status`, { status: "healthy" }),
      "updateDeviceMaintenanceStatus",
      0,
    ],
  ])("%s hands the storage the decoded name", async (_label, call, op, argIndex) => {
    for (const name of names) await call(encodeURIComponent(name));
    const seen = recorder.calls.filter((c) => c.op === op).map((c) => c.args[argIndex]);
    expect(seen).toEqual(names);
  });

  it("decodes the seat of a maintenance path once", async () => {
    await apiRequest("POST", `maintenance/PC/${encodeURIComponent("PC%201")}/report-issue`, {
      issueType: "fan",
    });
    expect(recorder.calls).toEqual([{ op: "reportDeviceIssue", args: ["PC", "PC%201", "fan"] }]);
  });
});
