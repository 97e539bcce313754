import { describe, expect, it } from "vitest";
import {
  analyticsRange,
  clockLabel,
  computeAnalyticsUsage,
  type UsageSession,
} from "./analyticsUsage";

let serial = 0;
function session(start: Date, minutes: number, fields: Partial<UsageSession> = {}): UsageSession {
  serial += 1;
  return {
    bookingKey: `b${serial}`,
    category: "PC",
    customerName: `Guest ${serial}`,
    seatName: `PC-${serial}`,
    status: "completed",
    price: "100",
    foodOrders: "[]",
    startText: start.toISOString(),
    endText: new Date(start.getTime() + minutes * 60000).toISOString(),
    ...fields,
  };
}

const capacity = [
  { category: "PC", count: 3 },
  { category: "PS5", count: 1 },
];

describe("analytics time labels", () => {
  it("writes local midnight as 00:00, never 24:00", () => {
    expect(clockLabel(new Date(2025, 0, 1, 0, 0))).toBe("00:00");
    expect(clockLabel(new Date(2025, 0, 1, 23, 5))).toBe("23:05");
  });

  it.each([
    // a Wednesday, and a Sunday
    [new Date(2025, 0, 8, 15, 0), new Date(2025, 0, 5)],
    [new Date(2025, 0, 5, 9, 0), new Date(2025, 0, 5)],
  ])("starts the week on the latest Sunday (%s)", (now, sunday) => {
    expect(analyticsRange("week", now).start).toEqual(sunday);
  });

  it("runs a month from the first local day", () => {
    const now = new Date(2025, 1, 14, 10, 0);
    expect(analyticsRange("month", now)).toEqual({
      start: new Date(2025, 1, 1),
      end: new Date(2025, 1, 14, 23, 59, 59, 999),
    });
  });
});

describe("computeAnalyticsUsage", () => {
  it("lists today's hours up to now and one point per hour from midnight when empty", () => {
    const now = new Date(2025, 0, 8, 3, 20);
    const usage = computeAnalyticsUsage("today", capacity, [], now);
    expect(usage.hourlyUsage.map((h) => h.hour)).toEqual(["00:00", "01:00", "02:00", "03:00"]);
    expect(usage.hourlyUsage.every((h) => h.bookings === 0 && h.revenue === 0)).toBe(true);
    expect(usage.realtimeData.map((p) => p.timestamp)).toEqual([
      "00:00",
      "01:00",
      "02:00",
      "03:00",
    ]);
    expect(usage.realtimeData[0]!.capacity).toBe(4);
    expect(usage).toMatchObject({ totalCapacity: 4, currentOccupancy: 0, occupancyRate: 0 });
  });

  it("counts a session once when it is live and archived, or archived twice", () => {
    const now = new Date(2025, 0, 8, 18, 0);
    const played = session(new Date(2025, 0, 8, 10, 0), 90, { customerName: "Asha" });
    const usage = computeAnalyticsUsage(
      "today",
      capacity,
      [
        played,
        { ...played, status: "expired" },
        {
          ...played,
          bookingKey: "other-id",
          customerName: " asha ",
          seatName: ` ${played.seatName!.toLowerCase()} `,
        },
      ],
      now,
    );
    const ten = usage.hourlyUsage.find((h) => h.hour === "10:00");
    expect(ten).toEqual({ hour: "10:00", bookings: 1, revenue: 100 });
    expect(usage.totalRevenue).toBe(100);
    expect(usage.uniqueCustomers).toBe(1);
    expect(usage.avgSessionDuration).toBe(90);
  });

  it("measures occupancy, categories, food and the realtime line", () => {
    const now = new Date(2025, 0, 8, 12, 30);
    const usage = computeAnalyticsUsage(
      "today",
      capacity,
      [
        session(new Date(2025, 0, 8, 12, 0), 60, {
          status: "running",
          foodOrders: '[{"price":"20","quantity":2},{"price":"15"}]',
        }),
        session(new Date(2025, 0, 8, 12, 10), 60, { status: "paused", category: "PS5" }),
        session(new Date(2025, 0, 8, 13, 0), 60, { status: "upcoming" }),
        session(new Date(2025, 0, 8, 9, 0), 30, { status: "completed", price: "80.0" }),
        session(new Date(2025, 0, 7, 23, 0), 120, { status: "expired" }),
      ],
      now,
    );
    expect(usage.currentOccupancy).toBe(2);
    expect(usage.activeBookings).toBe(2);
    expect(usage.occupancyRate).toBe(50);
    expect(usage.categoryUsage).toEqual([
      { category: "PC", occupied: 1, total: 3, percentage: 33 },
      { category: "PS5", occupied: 1, total: 1, percentage: 100 },
    ]);
    expect(usage.totalRevenue).toBe(280);
    expect(usage.totalFoodOrders).toBe(3);
    expect(usage.foodRevenue).toBe(55);
    expect(usage.avgSessionDuration).toBe(30);
    const at = (label: string) => usage.realtimeData.find((p) => p.timestamp === label)?.occupancy;
    expect(at("00:00")).toBe(1); // yesterday's 23:00 session runs past midnight
    expect(at("09:00")).toBe(1);
    expect(at("12:00")).toBe(1);
    expect(usage.realtimeData.at(-1)!.timestamp).toBe("12:00");
  });

  it("leaves out empty hours for longer ranges and looks back 24 hours", () => {
    const now = new Date(2025, 0, 15, 8, 0);
    const usage = computeAnalyticsUsage(
      "month",
      capacity,
      [session(new Date(2025, 0, 2, 21, 0), 60), session(new Date(2024, 11, 31, 21, 0), 60)],
      now,
    );
    expect(usage.hourlyUsage).toEqual([{ hour: "21:00", bookings: 1, revenue: 100 }]);
    expect(usage.realtimeData).toHaveLength(25);
    expect(usage.realtimeData[0]!.timestamp).toBe("08:00");
  });

  it("uses today's range for an unknown name and handles no capacity", () => {
    const now = new Date(2025, 0, 8, 1, 0);
    const usage = computeAnalyticsUsage("fortnight", [], [], now);
    expect(usage.hourlyUsage.map((h) => h.hour)).toEqual(["00:00", "01:00"]);
    expect(usage.occupancyRate).toBe(0);
    expect(usage.categoryUsage).toEqual([]);
  });
});
