// The storage operations that a plain browser uses, run through the local
// API against the browser SQL stub instead of the SQL bridge.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { apiRequest } from "./apiRequest";
import { AUTH_SESSION_KEY } from "./currentSession";
import { getDatabase, resetDatabaseStateForTests } from "./database";
import { isDesktopShell } from "./desktopShell";
import type {
  Booking,
  DeviceConfig,
  FoodItem,
  GamingCenterInfo,
  PricingConfig,
  User,
} from "./records";
import { storage } from "./storage";
import { WEB_STUB_STORAGE_KEY, type WebStubDatabase } from "./webStubDatabase";

let items: Map<string, string>;

beforeEach(() => {
  items = new Map();
  vi.stubGlobal("localStorage", {
    getItem: (key: string) => items.get(key) ?? null,
    setItem: (key: string, value: string) => void items.set(key, value),
    removeItem: (key: string) => void items.delete(key),
  });
  vi.stubGlobal("window", {});
  vi.spyOn(console, "warn").mockImplementation(() => undefined);
  vi.spyOn(console, "info").mockImplementation(() => undefined);
  resetDatabaseStateForTests();
});

afterEach(() => {
  resetDatabaseStateForTests();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

async function stub(): Promise<WebStubDatabase> {
  return (await getDatabase()) as unknown as WebStubDatabase;
}

function signIn() {
  items.set(
    AUTH_SESSION_KEY,
    JSON.stringify({ id: "web-admin", username: "admin", role: "admin" }),
  );
}

const hour = 3_600_000;
const base = Date.parse("2026-03-01T10:00:00.000Z");

function newBooking(seat: number, startHours: number, lengthHours: number, fields = {}) {
  return {
    category: "PC",
    seatNumber: seat,
    seatName: `PC-${seat}`,
    customerName: "Asha",
    startTime: new Date(base + startHours * hour).toISOString(),
    endTime: new Date(base + (startHours + lengthHours) * hour).toISOString(),
    price: "120",
    status: "running",
    bookingType: ["walk-in"],
    ...fields,
  };
}

describe("browser mode", () => {
  it("uses the stub, saved under its key", async () => {
    expect(isDesktopShell()).toBe(false);
    await apiRequest("POST", "/api/bookings", newBooking(1, 0, 1));
    expect(JSON.parse(items.get(WEB_STUB_STORAGE_KEY) ?? "{}").bookings).toHaveLength(1);
  });
});

describe("bookings in the browser", () => {
  it("gives the history page no opening read, so the page reads the whole history", async () => {
    const db = await stub();
    await db.execute(
      "INSERT INTO booking_history (id, booking_id, category, seat_number, seat_name, customer_name, " +
        "start_time, end_time, price, status, booking_type, payment_status, created_at, archived_at) " +
        "VALUES ($1, $2, 'PC', 1, 'PC-1', 'Asha', $3, $3, '100', 'completed', '[]', 'paid', $3, $3)",
      ["h1", "b1", "2026-03-01T10:00:00.000Z"],
    );
    expect(await storage.getBookingHistoryOpening(40)).toBeNull();
    expect((await storage.getBookingHistory()).map((entry) => entry.id)).toEqual(["h1"]);
  });

  it("creates, lists, changes and deletes bookings", async () => {
    const created = (await apiRequest(
      "POST",
      "/api/bookings",
      newBooking(3, 0, 1, {
        manualFreeHours: "1:30",
      }),
    )) as Booking;
    await apiRequest("POST", "/api/bookings", newBooking(4, 2, 1, { status: "upcoming" }));
    await apiRequest("POST", "/api/bookings", newBooking(5, 2, 1, { status: "expired" }));

    const all = (await apiRequest("GET", "/api/bookings")) as Booking[];
    expect(all).toHaveLength(3);
    const read = (await apiRequest("GET", `/api/bookings/${created.id}`)) as Booking;
    expect(read).toMatchObject({
      seatName: "PC-3",
      bonusHoursApplied: "+1h 30min (manual)",
      bookingType: ["walk-in"],
      paymentStatus: "unpaid",
    });
    expect(read.endTime.toISOString()).toBe(new Date(base + 2.5 * hour).toISOString());

    const active = (await apiRequest("GET", "/api/bookings/active")) as Booking[];
    expect(active.map((b) => b.seatName)).toEqual(["PC-3", "PC-4"]);

    const paused = (await apiRequest("PATCH", `/api/bookings/${created.id}`, {
      status: "paused",
      pausedRemainingTime: 600,
    })) as Booking;
    expect(paused).toMatchObject({ status: "paused", pausedRemainingTime: 600 });

    await apiRequest("DELETE", `/api/bookings/${created.id}`);
    expect(await apiRequest("GET", `/api/bookings/${created.id}`)).toBeFalsy();
  });

  it("refuses a booking that overlaps another on the same seat", async () => {
    await apiRequest("POST", "/api/bookings", newBooking(3, 0, 2, { status: "paused" }));
    await expect(apiRequest("POST", "/api/bookings", newBooking(3, 1, 1))).rejects.toThrow(
      "PC-3 is already booked for this time slot.",
    );
    await expect(apiRequest("POST", "/api/bookings", newBooking(3, 2, 1))).resolves.toBeTruthy();
  });

  it("changes a seat and refuses an occupied one", async () => {
    const mine = (await apiRequest("POST", "/api/bookings", newBooking(1, 0, 2))) as Booking;
    await apiRequest("POST", "/api/bookings", newBooking(7, 1, 2, { status: "upcoming" }));
    await expect(
      apiRequest("PATCH", `/api/bookings/${mine.id}/change-seat`, { newSeatName: "PC-7" }),
    ).rejects.toThrow("Seat PC-7 is already occupied for this time. Please select another seat.");
    await expect(
      apiRequest("PATCH", `/api/bookings/${mine.id}/change-seat`, { newSeatName: "PC-31" }),
    ).rejects.toThrow("PC-31 is not a configured seat in PC.");
    const moved = await apiRequest("PATCH", `/api/bookings/${mine.id}/change-seat`, {
      newSeatName: "PC-8",
    });
    expect(moved).toMatchObject({ seatName: "PC-8", seatNumber: 8 });
  });

  it("takes full and split payments", async () => {
    const a = (await apiRequest("POST", "/api/bookings", newBooking(1, 0, 1))) as Booking;
    const b = (await apiRequest("POST", "/api/bookings", newBooking(2, 0, 1))) as Booking;
    expect(
      await apiRequest("POST", "/api/bookings/payment-status", {
        bookingIds: [a.id],
        paymentStatus: "paid",
        paymentMethod: "card",
      }),
    ).toEqual({ success: true, count: 1 });
    await apiRequest("POST", "/api/bookings/split-payment", {
      bookingIds: [b.id],
      cashAmount: "100.00",
      upiAmount: "20.00",
      cardAmount: "",
    });
    const [paidA, paidB] = (await Promise.all([
      apiRequest("GET", `/api/bookings/${a.id}`),
      apiRequest("GET", `/api/bookings/${b.id}`),
    ])) as [Booking, Booking];
    expect(paidA).toMatchObject({
      paymentStatus: "paid",
      paymentMethod: "card",
      lastPaymentAction: { cardAmount: "120.00" },
    });
    expect(paidB).toMatchObject({
      paymentStatus: "paid",
      paymentMethod: "split",
      cashAmount: "100.00",
      upiAmount: "20.00",
      lastPaymentAction: { cardAmount: "0" },
    });
  });

  it("pays nothing when one id of the payment is unknown", async () => {
    const a = (await apiRequest("POST", "/api/bookings", newBooking(1, 0, 1))) as Booking;
    await expect(
      apiRequest("POST", "/api/bookings/payment-status", {
        bookingIds: [a.id, "missing"],
        paymentStatus: "paid",
        paymentMethod: "cash",
      }),
    ).rejects.toThrow("Booking not found.");
    expect(await apiRequest("GET", `/api/bookings/${a.id}`)).toMatchObject({
      paymentStatus: "unpaid",
    });
  });

  it("logs a booking deletion for the signed-in user", async () => {
    signIn();
    const a = (await apiRequest("POST", "/api/bookings", newBooking(1, 0, 1))) as Booking;
    await apiRequest("DELETE", `/api/bookings/${a.id}`);
    const rows = await (await stub()).select("SELECT * FROM activity_logs");
    expect(rows).toMatchObject([
      { action: "delete", entity_type: "booking", details: `Deleted booking: ${a.id}` },
    ]);
  });
});

describe("devices and prices in the browser", () => {
  it("seeds the two default categories with placeholder rows", async () => {
    const configs = (await apiRequest("GET", "/api/device-config")) as DeviceConfig[];
    expect(configs.map((c) => [c.category, c.count])).toEqual([
      ["PC", 30],
      ["PS5", 20],
    ]);
    const prices = (await apiRequest("GET", "/api/pricing-config")) as PricingConfig[];
    expect(prices.map((p) => p.category)).toEqual(["PC", "PS5"]);
  });

  it("saves a category with its prices and happy hours, then deletes it by name", async () => {
    signIn();
    await apiRequest("GET", "/api/device-config");
    const seats = [
      { name: "VR Zone-1", visible: true },
      { name: "VR Zone-2", visible: false },
    ];
    await apiRequest("POST", "/api/device-config", { category: "VR Zone", count: 2, seats });
    await apiRequest("POST", "/api/device-config", { category: "VR Zone", count: 3, seats });
    await apiRequest("POST", "/api/pricing-config", {
      category: "VR Zone",
      configs: [
        { duration: "1 hour", price: "200", personCount: 1 },
        { duration: "30 mins", price: "120", personCount: 1 },
      ],
    });
    await apiRequest("POST", "/api/happy-hours-config", {
      category: "VR Zone",
      configs: [{ startTime: "00:00", endTime: "23:59", enabled: true }],
    });
    await apiRequest("POST", "/api/happy-hours-pricing", {
      category: "VR Zone",
      configs: [{ duration: "1 hour", price: "150", personCount: 1 }],
    });

    const configs = (await apiRequest("GET", "/api/device-config")) as DeviceConfig[];
    const vr = configs.filter((c) => c.category === "VR Zone");
    expect(vr).toHaveLength(1);
    expect(vr[0]).toMatchObject({ count: 3, seats });
    const prices = (await apiRequest("GET", "/api/pricing-config")) as PricingConfig[];
    expect(
      prices.filter((p) => p.category === "VR Zone").map((p) => [p.duration, p.price]),
    ).toEqual([
      ["1 hour", "200"],
      ["30 mins", "120"],
    ]);
    expect(await apiRequest("GET", "/api/happy-hours-active/VR Zone")).toEqual({ active: true });

    await apiRequest("DELETE", "/api/device-config/VR Zone");
    const db = await stub();
    for (const table of [
      "device_configs",
      "pricing_configs",
      "happy_hours_configs",
      "happy_hours_pricing",
    ]) {
      expect(await db.select(`SELECT * FROM ${table} WHERE category = $1`, ["VR Zone"])).toEqual(
        [],
      );
    }
    const logged = await db.select("SELECT entity_type, action FROM activity_logs");
    expect(logged).toContainEqual({ entity_type: "device-config", action: "create" });
  });
});

describe("food in the browser", () => {
  it("keeps the catalogue and the stock", async () => {
    signIn();
    const tea = (await apiRequest("POST", "/api/food-items", {
      name: "Masala Tea",
      price: "20",
      costPrice: "8",
      currentStock: 5,
      minStockLevel: 3,
      category: "trackable",
    })) as FoodItem;
    await apiRequest("POST", "/api/food", { name: "Chips", price: "30", category: "trackable" });

    const all = (await apiRequest("GET", "/api/food-items")) as FoodItem[];
    expect(all.map((f) => f.name)).toEqual(["Chips", "Masala Tea"]);

    await apiRequest("PATCH", `/api/food-items/${tea.id}`, {
      price: "25",
      supplier: "Local, Ltd (2)",
    });
    await apiRequest("POST", `/api/food-items/${tea.id}/add-to-inventory`);
    await apiRequest("POST", `/api/food-items/${tea.id}/adjust-stock`, {
      quantity: 4,
      type: "add",
    });
    await apiRequest("POST", `/api/food-items/${tea.id}/adjust-stock`, {
      quantity: 7,
      type: "remove",
    });
    await expect(
      apiRequest("POST", `/api/food-items/${tea.id}/adjust-stock`, { quantity: 3, type: "remove" }),
    ).rejects.toThrow("Not enough Masala Tea in stock. Available: 2.");

    const stocked = (await apiRequest("GET", "/api/food-items/inventory")) as FoodItem[];
    expect(stocked).toMatchObject([
      { id: tea.id, price: "25", supplier: "Local, Ltd (2)", currentStock: 2, inInventory: 1 },
    ]);
    expect(await apiRequest("GET", "/api/inventory/low-stock")).toMatchObject([{ id: tea.id }]);

    await apiRequest("DELETE", `/api/food-items/${tea.id}`);
    expect(await apiRequest("GET", `/api/food-items/${tea.id}`)).toBeFalsy();

    const logged = await (
      await stub()
    ).select("SELECT action, entity_type, details FROM activity_logs ORDER BY created_at");
    expect(logged).toEqual(
      expect.arrayContaining([
        { action: "create", entity_type: "food-item", details: "POST food-items" },
        { action: "create", entity_type: "food", details: "POST food" },
        { action: "delete", entity_type: "food-item", details: `DELETE food-items/${tea.id}` },
      ]),
    );
  });

  it("merges a repeated change into one activity entry, and logs nothing signed out", async () => {
    signIn();
    await apiRequest("POST", "/api/food-items", { name: "Tea", price: "20" });
    await apiRequest("POST", "/api/food-items", { name: "Coffee", price: "30" });
    items.delete(AUTH_SESSION_KEY);
    await apiRequest("POST", "/api/food-items", { name: "Juice", price: "40" });
    const db = await stub();
    expect(await db.select("SELECT COUNT(*) AS n FROM food_items")).toEqual([{ n: 3 }]);
    expect(await db.select("SELECT details FROM activity_logs")).toEqual([
      { details: "POST food-items" },
    ]);
  });

  it("refuses a patch key that names no column and changes nothing", async () => {
    const chips = (await apiRequest("POST", "/api/food-items", {
      name: "Chips",
      price: "30",
    })) as FoodItem;
    await expect(
      apiRequest("PATCH", `/api/food-items/${chips.id}`, { price: "35", "name = 'x'": 1 }),
    ).rejects.toThrow();
    expect(await apiRequest("GET", `/api/food-items/${chips.id}`)).toMatchObject({
      name: "Chips",
      price: "30",
    });
  });
});

describe("the café profile in the browser", () => {
  it("saves and reads the profile, notes with brackets and commas included", async () => {
    signIn();
    expect(await apiRequest("GET", "/api/gaming-center-info")).toBeFalsy();
    await apiRequest("POST", "/api/gaming-center-info", {
      name: "Pixel Den",
      tagline: "Play (all night), eat, repeat",
      city: "Pune",
      cafeCategories: ["PC Gaming"],
    });
    await apiRequest("PATCH", "/api/gaming-center-info", {
      name: "Pixel Den 2",
      tagline: "Play (all night), eat, repeat",
      city: "Pune",
    });
    const profile = (await apiRequest("GET", "/api/gaming-center-info")) as GamingCenterInfo;
    expect(profile).toMatchObject({
      name: "Pixel Den 2",
      tagline: "Play (all night), eat, repeat",
      city: "Pune",
      country: "India",
    });
    expect(await (await stub()).select("SELECT COUNT(*) AS n FROM gaming_center_info")).toEqual([
      { n: 1 },
    ]);
  });
});

describe("user accounts in the browser", () => {
  it("lets only an administrator in the users table manage accounts", async () => {
    signIn(); // the browser fallback administrator has no row in the users table
    const staff = { username: "ravi", password: "counter-pass", role: "staff" };
    await expect(apiRequest("POST", "/api/users", staff)).rejects.toThrow(
      "Only an administrator can manage user accounts.",
    );

    const owner = await storage.createUser({
      username: "owner",
      password: "owner-pass",
      role: "admin",
    });
    items.set(AUTH_SESSION_KEY, JSON.stringify({ id: owner.id, username: "owner", role: "admin" }));
    const ravi = (await apiRequest("POST", "/api/users", staff)) as User;
    expect(ravi).toMatchObject({ username: "ravi", role: "staff" });
    expect(JSON.stringify(await apiRequest("GET", "/api/users"))).not.toContain("password");

    await expect(apiRequest("DELETE", `/api/users/${owner.id}`)).rejects.toThrow(
      "The last administrator account cannot be deleted.",
    );
    await apiRequest("DELETE", `/api/users/${ravi.id}`);
    expect(((await apiRequest("GET", "/api/users")) as User[]).map((u) => u.username)).toEqual([
      "owner",
    ]);
  });
});
