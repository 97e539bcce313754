import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { apiRequest } from "./apiRequest";
import { AUTH_SESSION_KEY } from "./currentSession";
import { logMutationActivity } from "./mutationActivity";
import { installRecordingStorage, type RecordingStorage } from "./routes/testing/recordingStorage";

let recorder: RecordingStorage;
let warn: ReturnType<typeof vi.spyOn>;

function storeSession(session: object | null) {
  const items = new Map<string, string>();
  if (session) items.set(AUTH_SESSION_KEY, JSON.stringify(session));
  vi.stubGlobal("localStorage", { getItem: (key: string) => items.get(key) ?? null });
}

beforeEach(() => {
  recorder = installRecordingStorage();
  vi.stubGlobal("window", {});
  storeSession({ id: "u1", username: "owner", role: "admin", twoStepComplete: true });
  warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
});

afterEach(() => {
  recorder.restore();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

function entries() {
  return recorder.calls.filter((c) => c.op === "createActivityLog").map((c) => c.args[0]);
}

describe("logMutationActivity", () => {
  it.each<[string, string, unknown, string, string, string | undefined, string]>([
    ["POST", "food-items", { name: "Tea" }, "create", "food-item", undefined, "POST food-items"],
    ["POST", "food", { id: "f1", name: "Tea" }, "update", "food", "f1", "POST food"],
    [
      "PATCH",
      "food-items/f1",
      { price: "20" },
      "update",
      "food-item",
      undefined,
      "PATCH food-items/f1",
    ],
    [
      "PUT",
      "device-config/d1",
      { id: "d1" },
      "update",
      "device-config",
      "d1",
      "PUT device-config/d1",
    ],
    [
      "DELETE",
      "food-items/f1",
      undefined,
      "delete",
      "food-item",
      undefined,
      "DELETE food-items/f1",
    ],
    ["DELETE", "bookings/b7", undefined, "delete", "booking", undefined, "Deleted booking: b7"],
    ["DELETE", "bookings/", undefined, "delete", "booking", undefined, "Deleted booking: unknown"],
    [
      "POST",
      "users",
      { username: "mira" },
      "create",
      "user",
      undefined,
      "Created staff account: mira",
    ],
    [
      "POST",
      "users",
      { username: "mira", password: "x" },
      "create",
      "user",
      undefined,
      "Changed password",
    ],
    [
      "POST",
      "staff",
      { username: "ravi" },
      "create",
      "staff",
      undefined,
      "Added staff account: ravi",
    ],
    ["DELETE", "staff/u9", undefined, "delete", "staff", undefined, "Deleted staff account: u9"],
    ["DELETE", "staff/u9/x3", undefined, "delete", "staff", undefined, "Deleted staff account: x3"],
    ["PATCH", "profile", { username: "boss" }, "update", "profile", undefined, "Changed username"],
    ["PATCH", "profile", { name: "Den" }, "update", "profile", undefined, "Changed profile"],
    [
      "POST",
      "profile/change-password",
      { newPassword: "x" },
      "create",
      "profile",
      undefined,
      "Changed password",
    ],
    ["POST", "staff/u9/reset-password", {}, "create", "staff", undefined, "Changed password"],
    [
      "PATCH",
      "app-settings",
      { theme: "dark" },
      "update",
      "app-setting",
      undefined,
      "PATCH app-settings",
    ],
    [
      "PATCH",
      "staff-visibility",
      {},
      "update",
      "staff-visibility",
      undefined,
      "PATCH staff-visibility",
    ],
    [
      "POST",
      "gaming-center-info",
      { name: "Den" },
      "create",
      "gaming-center-info",
      undefined,
      "POST gaming-center-info",
    ],
  ])(
    "%s %s writes its entry",
    async (method, path, body, action, entityType, entityId, details) => {
      await logMutationActivity(method, path, body);
      expect(entries()).toEqual([
        {
          userId: "u1",
          username: "owner",
          userRole: "admin",
          action,
          entityType,
          entityId,
          details,
        },
      ]);
    },
  );

  it.each<[string, string]>([
    ["PATCH", "bookings/b1"],
    ["POST", "bookings"],
    ["POST", "bookings/payment-status"],
    ["POST", "expenses"],
    ["POST", "notifications"],
    ["POST", "gallery-images"],
    ["POST", "food-itemsX"],
    ["POST", "activity-logs"],
  ])("writes nothing for %s %s", async (method, path) => {
    await logMutationActivity(method, path, { id: "x" });
    expect(entries()).toEqual([]);
  });

  it("writes nothing without a signed-in session or outside a page window", async () => {
    storeSession(null);
    await logMutationActivity("POST", "food-items", {});
    storeSession({ id: "u1", username: "owner", role: "admin" });
    vi.stubGlobal("window", undefined);
    await logMutationActivity("POST", "food-items", {});
    expect(entries()).toEqual([]);
  });

  it("only warns when the entry cannot be written", async () => {
    const failure = new Error("disk full");
    recorder.answer("createActivityLog", async () => {
      throw failure;
    });
    await expect(logMutationActivity("POST", "food-items", {})).resolves.toBeUndefined();
    expect(warn).toHaveBeenCalledWith("Could not write mutation activity log:", failure);
  });
});

describe("apiRequest and the activity log", () => {
  it("writes the entry before it returns the handler's result", async () => {
    const order: string[] = [];
    recorder.answer("createFoodItem", async () => {
      order.push("create");
      return { id: "f1" };
    });
    recorder.answer("createActivityLog", async () => {
      order.push("log");
      return {};
    });
    expect(await apiRequest("POST", "/api/food-items", { name: "Tea" })).toEqual({ id: "f1" });
    expect(order).toEqual(["create", "log"]);
  });

  it("logs a write whose handler answers nothing", async () => {
    recorder.answer("deleteFoodItem", async () => undefined);
    await apiRequest("DELETE", "/api/food-items/f1");
    expect(entries()).toHaveLength(1);
  });

  it("writes no entry when the handler fails or the path is unserved", async () => {
    recorder.answer("updateFoodItem", async () => {
      throw new Error("Unknown field: colour");
    });
    await expect(apiRequest("PATCH", "food-items/f1", { colour: "red" })).rejects.toThrow(
      "Unknown field: colour",
    );
    await expect(apiRequest("PATCH", "/api/profile", { username: "boss" })).rejects.toThrow(
      "Unhandled PATCH endpoint: profile",
    );
    await expect(apiRequest("POST", "/api/staff", { username: "ravi" })).rejects.toThrow(
      "Unhandled POST endpoint: staff",
    );
    expect(entries()).toEqual([]);
  });

  it("never logs reads", async () => {
    await apiRequest("GET", "/api/food-items");
    expect(entries()).toEqual([]);
  });
});
