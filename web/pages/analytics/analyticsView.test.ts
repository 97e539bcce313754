import { describe, expect, it } from "vitest";
import type { AnalyticsUsage } from "@/data/storage/analyticsUsage";
import { analyticsFigures, hourlyLabel, realtimeLabel, twelveHourLabel } from "./analyticsView";

const today = new Date("2025-03-05T10:30:00+05:30");

describe("time labels (computer set to India time)", () => {
  it.each([
    ["00:00", "00:00"],
    ["14:00", "14:00"],
    ["23:00", "23:00"],
  ])("hour %s reads %s, never 24:00", (hour, label) => {
    expect(hourlyLabel(hour, today)).toBe(label);
  });

  it.each([
    ["00:00", "00:00:00"],
    ["09:05", "09:05:00"],
    ["09:05:07 extra", "09:05:07"],
  ])("realtime %s reads %s", (stamp, label) => {
    expect(realtimeLabel(stamp, today)).toBe(label);
  });

  it.each([
    ["00:00", "12 AM"],
    ["09:00", "9 AM"],
    ["12:00", "12 PM"],
    ["13:00", "1 PM"],
    ["23:00", "11 PM"],
  ])("prediction hour %s reads %s", (hour, label) => {
    expect(twelveHourLabel(hour)).toBe(label);
  });
});

describe("derived figures", () => {
  it("at 10:30 with no sessions: average 0, peaks are the first three hours", () => {
    const hourlyUsage = Array.from({ length: 11 }, (_, h) => ({
      hour: `${String(h).padStart(2, "0")}:00`,
      bookings: 0,
      revenue: 0,
    }));
    const figures = analyticsFigures({ hourlyUsage } as unknown as AnalyticsUsage, today);
    expect(figures.avgBookingsPerHour).toBe(0);
    expect(figures.peakHours.map((h) => h.label)).toEqual(["00:00", "01:00", "02:00"]);
  });

  it("sorts peaks by bookings with ties in hour order, and treats missing numbers as 0", () => {
    const usage = {
      occupancyRate: 33.4,
      totalCapacity: 10,
      currentOccupancy: 3,
      totalRevenue: "abc",
      hourlyUsage: [
        { hour: "10:00", bookings: 1, revenue: 50 },
        { hour: "11:00", bookings: 3, revenue: 90 },
        { hour: "12:00", bookings: 1, revenue: 60 },
        { hour: "14:00", bookings: 2, revenue: 0 },
      ],
    } as unknown as AnalyticsUsage;
    const figures = analyticsFigures(usage, today);
    expect(figures.peakHours.map((h) => h.hour)).toEqual(["11:00", "14:00", "10:00"]);
    expect(figures.avgBookingsPerHour).toBe(2);
    expect(figures.occupancyPercent).toBe(33);
    expect(figures.availableSeats).toBe(7);
    expect(figures.totalRevenue).toBe(0);
  });
});
