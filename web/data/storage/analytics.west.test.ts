import { describe, expect, it } from "vitest";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import { getAnalyticsUsage } from "./analytics";
import { insertBookingRow, insertHistoryRow } from "./historyFixtures";

const db = openSuiteDatabase();

describe("getAnalyticsUsage", () => {
  it("merges live and archived copies of a session and measures today", async () => {
    await db.clear("bookings", "booking_history", "device_configs");
    await db.execute(
      "INSERT INTO device_configs (id, category, count, seats) VALUES ('a', 'PC', 4, '[]'), ('b', 'PS5', 0, '[]')",
    );
    const now = Date.now();
    const today = new Date(now);
    const midnight = new Date(today.getFullYear(), today.getMonth(), today.getDate()).getTime();
    const running = await insertBookingRow(db, {
      status: "running",
      start_time: new Date(Math.max(now - 10 * 60000, midnight)).toISOString(),
      end_time: new Date(now + 50 * 60000).toISOString(),
    });
    // The same session already copied into the history (archived twice).
    const copy = { ...running, booking_id: running.id, status: "completed" };
    await insertHistoryRow(db, { ...copy, id: "copy-1" });
    await insertHistoryRow(db, { ...copy, id: "copy-2" });

    const usage = await getAnalyticsUsage("today");
    expect(usage).toMatchObject({
      currentOccupancy: 1,
      totalCapacity: 4,
      occupancyRate: 25,
      totalRevenue: 100,
      uniqueCustomers: 1,
    });
    expect(usage.categoryUsage).toEqual([
      { category: "PC", occupied: 1, total: 4, percentage: 25 },
      { category: "PS5", occupied: 0, total: 0, percentage: 0 },
    ]);
    const hours = usage.hourlyUsage.map((h) => h.hour);
    expect(hours[0]).toBe("00:00");
    expect(hours).not.toContain("24:00");
    expect(usage.realtimeData[0]!.timestamp).toBe("00:00");
    expect(usage.hourlyUsage.reduce((sum, h) => sum + h.bookings, 0)).toBe(1);
  });

  it("gives the same figures when older history is left unread", async () => {
    await db.clear("bookings", "booking_history", "device_configs");
    const now = new Date();
    const midnight = new Date(now.getFullYear(), now.getMonth(), now.getDate()).getTime();
    const at = (ms: number) => new Date(ms).toISOString();
    const hour = 3_600_000;
    await insertHistoryRow(db, { start_time: at(midnight - 72 * hour), price: "500" });
    // Started yesterday and still running into today: on the midnight point only.
    await insertHistoryRow(db, {
      start_time: at(midnight - 2 * hour),
      end_time: at(now.getTime() + hour),
      price: "70",
    });
    // One booking copied twice: the copy met first is old, so the other must not count.
    await insertHistoryRow(db, {
      booking_id: "k",
      start_time: at(midnight - 120 * hour),
      archived_at: at(now.getTime() - 1000),
      price: "1",
    });
    await insertHistoryRow(db, {
      booking_id: "k",
      start_time: at(midnight + 60000),
      archived_at: at(now.getTime() - 5000),
      price: "999",
    });
    await insertHistoryRow(db, {
      start_time: at(midnight + 60000),
      price: "100",
      seat_name: "PC-9",
    });

    const usage = await getAnalyticsUsage("today");
    expect(usage.totalRevenue).toBe(100);
    expect(usage.realtimeData[0]).toMatchObject({ timestamp: "00:00", occupancy: 1 });
    expect((await getAnalyticsUsage("all")).totalRevenue).toBe(671);
  });
});
