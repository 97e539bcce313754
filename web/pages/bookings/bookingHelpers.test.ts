// The booking helpers over the real SQL bridge: deletion with its activity
// entry, the 1.5-second repeat guard, and no entry without a session.
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { AUTH_SESSION_KEY } from "@/data/currentSession";
import { storage } from "@/data/storage";
import { withDriverDatabase } from "@/data/testing/driverDatabase";
import { addBooking, addDeviceConfig, removeBooking } from "./bookingHelpers";
import { logActivity, REPEAT_GUARD_MS } from "./logActivity";

const db = withDriverDatabase();
const local = new Map<string, string>();
const session = new Map<string, string>();
const mapStorage = (map: Map<string, string>) => ({
  getItem: (key: string) => map.get(key) ?? null,
  setItem: (key: string, value: string) => void map.set(key, value),
});

beforeAll(() => {
  vi.stubGlobal("localStorage", mapStorage(local));
  (globalThis as unknown as { window: Record<string, unknown> }).window.sessionStorage =
    mapStorage(session);
});

afterAll(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

beforeEach(async () => {
  local.clear();
  session.clear();
  local.set(AUTH_SESSION_KEY, JSON.stringify({ id: "u-1", username: "asha", role: "staff" }));
  await db.clear("bookings", "activity_logs", "device_configs");
});

async function seatBooking(seat: number) {
  const start = new Date("2026-12-15T10:00:00+05:30");
  return addBooking({
    category: "PC",
    seatNumber: seat,
    seatName: `PC-${seat}`,
    customerName: "Ravi",
    startTime: start,
    endTime: new Date(start.getTime() + 3_600_000),
    price: "70",
    status: "running",
  });
}

const entries = () =>
  db.select("SELECT user_id, action, entity_type, entity_id, details FROM activity_logs");

describe("removeBooking", () => {
  it("deletes the row and records who deleted which booking", async () => {
    const booking = await seatBooking(3);
    await removeBooking(booking.id);
    expect(await db.select("SELECT id FROM bookings")).toEqual([]);
    expect(await entries()).toEqual([
      {
        user_id: "u-1",
        action: "delete",
        entity_type: "booking",
        entity_id: booking.id,
        details: "Deleted booking for Ravi on PC-3",
      },
    ]);
  });

  it("drops the repeat of one deletion but keeps deletions of two bookings", async () => {
    const first = await seatBooking(1);
    const second = await seatBooking(2);
    await removeBooking(first.id);
    // The second removal finds no row: its details differ, so it is an entry of its own.
    await removeBooking(first.id);
    await removeBooking(first.id);
    await removeBooking(second.id);
    expect((await entries()).map((e) => [e.entity_id, e.details])).toEqual(
      expect.arrayContaining([
        [first.id, "Deleted booking for Ravi on PC-1"],
        [first.id, "Deleted booking"],
        [second.id, "Deleted booking for Ravi on PC-2"],
      ]),
    );
    expect(await entries()).toHaveLength(3);
  });

  it("still deletes without a signed-in session, and records nothing", async () => {
    local.clear();
    const booking = await seatBooking(4);
    await removeBooking(booking.id);
    expect(await db.select("SELECT id FROM bookings")).toEqual([]);
    expect(await entries()).toEqual([]);
  });
});

describe("logActivity", () => {
  it("writes an identical entry again once 1.5 s have passed", async () => {
    const write = vi.spyOn(storage, "createActivityLog");
    const now = vi.spyOn(Date, "now").mockReturnValue(1_000_000);
    await logActivity("update", "settings", "c-1", "Changed device settings");
    now.mockReturnValue(1_000_000 + REPEAT_GUARD_MS - 1);
    await logActivity("update", "settings", "c-1", "Changed device settings");
    now.mockReturnValue(1_000_000 + REPEAT_GUARD_MS);
    await logActivity("update", "settings", "c-1", "Changed device settings");
    expect(write).toHaveBeenCalledTimes(2);
    now.mockRestore();
    write.mockRestore();
  });

  it("never fails, even when the write does", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    const write = vi.spyOn(storage, "createActivityLog").mockRejectedValue(new Error("disk full"));
    await expect(logActivity("create", "settings", null, "x")).resolves.toBeUndefined();
    expect(warn).toHaveBeenCalledWith("Could not write activity log:", expect.any(Error));
    write.mockRestore();
    warn.mockRestore();
  });
});

describe("addDeviceConfig", () => {
  it("names an unnamed category 'device' in its entry", async () => {
    const created = await addDeviceConfig({ category: "", count: 2 });
    expect(await entries()).toEqual([
      {
        user_id: "u-1",
        action: "create",
        entity_type: "settings",
        entity_id: created.id,
        details: "Added device settings",
      },
    ]);
  });
});
