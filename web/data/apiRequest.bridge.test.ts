// The local API in the desktop host: routes, storage and activity entries
// over the real SQL bridge (the host's test driver).
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { runStartSequence } from "@/app/startSequence";
import { apiRequest } from "./apiRequest";
import { AUTH_SESSION_KEY } from "./currentSession";
import type { Booking } from "./records";
import { storage } from "./storage";
import { withDriverDatabase } from "./testing/driverDatabase";

const db = withDriverDatabase();
const items = new Map<string, string>();

beforeAll(() => {
  vi.stubGlobal("localStorage", { getItem: (key: string) => items.get(key) ?? null });
  vi.spyOn(console, "info").mockImplementation(() => undefined);
});

afterAll(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

beforeEach(async () => {
  items.clear();
  items.set(
    AUTH_SESSION_KEY,
    JSON.stringify({ id: "default-admin-id", username: "admin", role: "admin" }),
  );
  await db.clear("bookings", "activity_logs");
});

const base = Date.parse("2026-03-01T10:00:00.000Z");
const hour = 3_600_000;

function booking(seat: number, fields = {}) {
  return {
    category: "PC",
    seatNumber: seat,
    seatName: `PC-${seat}`,
    customerName: "Asha",
    startTime: new Date(base).toISOString(),
    endTime: new Date(base + hour).toISOString(),
    price: "150",
    status: "running",
    ...fields,
  };
}

describe("settings saves over the bridge", () => {
  it("creates, replaces and deletes a category by its name, logging the saves", async () => {
    const seats = [{ name: "VR Zone-1", visible: true }];
    await apiRequest("POST", "/api/device-config", { category: "VR Zone", count: 1, seats });
    await apiRequest("POST", "/api/device-config", { category: "VR Zone", count: 2, seats });
    expect(
      await db.select("SELECT count, seats FROM device_configs WHERE category = $1", ["VR Zone"]),
    ).toEqual([{ count: 2, seats: JSON.stringify(seats) }]);

    await apiRequest("POST", "/api/happy-hours-pricing", {
      category: "VR Zone",
      configs: [{ duration: "1 hour", price: "90", personCount: 1 }],
    });
    await apiRequest("POST", "/api/happy-hours-pricing", {
      category: "VR Zone",
      configs: [{ duration: "2 hours", price: "160", personCount: 1 }],
    });
    expect(
      await db.select("SELECT duration FROM happy_hours_pricing WHERE category = $1", ["VR Zone"]),
    ).toEqual([{ duration: "2 hours" }]);

    await apiRequest("DELETE", "/api/device-config/VR Zone");
    for (const table of ["device_configs", "happy_hours_pricing"]) {
      expect(await db.select(`SELECT * FROM ${table} WHERE category = $1`, ["VR Zone"])).toEqual(
        [],
      );
    }
    const entries = await db.select(
      "SELECT user_id, action, entity_type, details FROM activity_logs ORDER BY created_at",
    );
    expect(entries).toEqual([
      {
        user_id: "default-admin-id",
        action: "create",
        entity_type: "device-config",
        details: "POST device-config",
      },
      {
        user_id: "default-admin-id",
        action: "delete",
        entity_type: "device-config",
        details: "DELETE device-config/VR Zone",
      },
    ]);
  });
});

describe("bookings over the bridge", () => {
  it("changes a seat and takes a payment all or nothing", async () => {
    const a = (await apiRequest("POST", "/api/bookings", booking(1))) as Booking;
    const moved = (await apiRequest("PATCH", `/api/bookings/${a.id}/change-seat`, {
      newSeatName: "PC-9",
    })) as Booking;
    expect(moved).toMatchObject({ seatName: "PC-9", seatNumber: 9 });

    await expect(
      apiRequest("POST", "/api/bookings/payment-status", {
        bookingIds: [a.id, "no-such-booking"],
        paymentStatus: "paid",
        paymentMethod: "upi_online",
      }),
    ).rejects.toThrow("Booking not found.");
    expect(await db.select("SELECT payment_status FROM bookings")).toEqual([
      { payment_status: "unpaid" },
    ]);

    await apiRequest("POST", "/api/bookings/payment-status", {
      bookingIds: [a.id],
      paymentStatus: "paid",
      paymentMethod: "upi_online",
    });
    expect(await db.select("SELECT payment_status, payment_method FROM bookings")).toEqual([
      { payment_status: "paid", payment_method: "upi_online" },
    ]);
    expect(await db.select("SELECT * FROM activity_logs")).toEqual([]);
  });

  it("refuses a patch key that names no column and writes nothing", async () => {
    const a = (await apiRequest("POST", "/api/bookings", booking(2))) as Booking;
    await expect(
      apiRequest("PATCH", `/api/bookings/${a.id}`, { status: "paused", "price = 0 --": 1 }),
    ).rejects.toThrow();
    expect(await db.select("SELECT status, price FROM bookings")).toEqual([
      { status: "running", price: "150" },
    ]);
  });
});

describe("user accounts over the bridge", () => {
  it("keeps the seeded administrator and lets it manage staff", async () => {
    await expect(
      apiRequest("PATCH", "/api/users/default-admin-id", { role: "staff" }),
    ).rejects.toThrow("The last administrator cannot be given another role.");

    const staff = (await apiRequest("POST", "/api/users", {
      username: "ravi",
      password: "counter-pass",
      role: "staff",
    })) as { id: string };
    items.set(AUTH_SESSION_KEY, JSON.stringify({ id: staff.id, username: "ravi", role: "admin" }));
    await expect(apiRequest("DELETE", "/api/users/default-admin-id")).rejects.toThrow(
      "Only an administrator can manage user accounts.",
    );
    expect(await db.select("SELECT username, role FROM users ORDER BY username")).toEqual([
      { username: "admin", role: "admin" },
      { username: "ravi", role: "staff" },
    ]);
  });

  it.each([
    [
      "takes the staff role",
      (id: string) => apiRequest("PATCH", `/api/users/${id}`, { role: "staff" }),
    ],
    ["deletes their own account", (id: string) => apiRequest("DELETE", `/api/users/${id}`)],
  ])(
    "keeps setup finished when the administrator who finished it %s",
    async (_label, stepAside) => {
      const founder = await storage.createUser({
        username: "founder",
        password: "founder-pass",
        role: "admin",
      });
      await db.execute("UPDATE users SET onboarding_completed = 1 WHERE id = $1", [founder.id]);
      items.set(
        AUTH_SESSION_KEY,
        JSON.stringify({ id: founder.id, username: "founder", role: "admin" }),
      );
      try {
        await apiRequest("POST", "/api/users", {
          username: "partner",
          password: "partner-pass",
          role: "admin",
        });
        await stepAside(founder.id);
        expect(
          await db.select(
            "SELECT username, onboarding_completed FROM users WHERE role = 'admin' ORDER BY username",
          ),
        ).toEqual([
          { username: "admin", onboarding_completed: 1 },
          { username: "partner", onboarding_completed: 1 },
        ]);
        // The next start chooses sign-in, never the setup wizard.
        const start = await runStartSequence({
          isDesktop: () => true,
          initOfflineAuth: async () => true,
          startListingSync: () => undefined,
          reconcileFoodStock: async () => ({ applied: false }),
          getAllUsers: () => storage.getAllUsers(),
          restoreSession: async () => null,
          clearSession: () => undefined,
          toast: () => undefined,
        });
        expect(start).toEqual({ kind: "session", session: null });
      } finally {
        await db.execute("DELETE FROM users WHERE username IN ('founder', 'partner')");
        await db.execute("UPDATE users SET onboarding_completed = 0");
      }
    },
  );
});
