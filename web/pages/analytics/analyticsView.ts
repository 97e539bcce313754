// Figures and labels the analytics page derives from the usage report.

import type { AnalyticsUsage, HourlyUsage } from "@/data/storage/analyticsUsage";

export const CAFE_TIME_ZONE = "Asia/Kolkata";

export const chartPalette = ["#8b5cf6", "#3b82f6", "#10b981", "#f59e0b", "#ef4444", "#ec4899"];

const hourMinute = new Intl.DateTimeFormat("en-GB", {
  timeZone: CAFE_TIME_ZONE,
  hour: "2-digit",
  minute: "2-digit",
  hourCycle: "h23",
});
const hourMinuteSecond = new Intl.DateTimeFormat("en-GB", {
  timeZone: CAFE_TIME_ZONE,
  hour: "2-digit",
  minute: "2-digit",
  second: "2-digit",
  hourCycle: "h23",
});

const numberOr0 = (value: unknown) => {
  const n = typeof value === "number" ? value : Number(value);
  return Number.isFinite(n) ? n : 0;
};

/** A storage "HH:00" taken as that hour of today, local time, shown in the café's zone. */
export function hourlyLabel(hour: string, today: Date): string {
  const h = Number.parseInt(hour.split(":")[0] ?? "", 10);
  if (!Number.isFinite(h)) return hour;
  const moment = new Date(today.getFullYear(), today.getMonth(), today.getDate(), h, 0, 0);
  return hourMinute.format(moment);
}

/** A storage "HH:MM[:SS]" (before any blank) taken as today's local time, shown HH:MM:SS. */
export function realtimeLabel(timestamp: string, today: Date): string {
  const [h, m, s] = (timestamp.split(" ")[0] ?? "").split(":").map((p) => Number.parseInt(p, 10));
  if (!Number.isFinite(h) || !Number.isFinite(m)) return timestamp;
  const moment = new Date(
    today.getFullYear(),
    today.getMonth(),
    today.getDate(),
    h!,
    m!,
    Number.isFinite(s) ? s! : 0,
  );
  return hourMinuteSecond.format(moment);
}

/** "12 AM", "9 AM", "12 PM", "1 PM" from "HH:MM". */
export function twelveHourLabel(hour: string): string {
  const h = Number.parseInt(hour.split(":")[0] ?? "", 10);
  if (!Number.isFinite(h)) return hour;
  const shown = h === 0 ? 12 : h > 12 ? h - 12 : h;
  return `${shown} ${h < 12 ? "AM" : "PM"}`;
}

export interface LabelledHour extends HourlyUsage {
  label: string;
}

export interface AnalyticsFigures {
  totalRevenue: number;
  foodRevenue: number;
  avgBookingsPerHour: number;
  occupancyPercent: number;
  availableSeats: number;
  hourly: LabelledHour[];
  realtime: { label: string; occupancy: number; capacity: number }[];
  peakHours: LabelledHour[];
}

export function analyticsFigures(
  usage: AnalyticsUsage | null | undefined,
  today: Date,
): AnalyticsFigures {
  const hourlySource = usage?.hourlyUsage ?? [];
  const hourly = hourlySource.map((entry) => ({
    ...entry,
    bookings: numberOr0(entry.bookings),
    revenue: numberOr0(entry.revenue),
    label: hourlyLabel(entry.hour, today),
  }));
  const bookingsSum = hourly.reduce((sum, entry) => sum + entry.bookings, 0);
  // A stable sort keeps equal counts in hour order.
  const peakHours = [...hourly].sort((a, b) => b.bookings - a.bookings).slice(0, 3);
  return {
    totalRevenue: numberOr0(usage?.totalRevenue),
    foodRevenue: numberOr0(usage?.foodRevenue),
    avgBookingsPerHour: hourly.length > 0 ? Math.round(bookingsSum / hourly.length) : 0,
    occupancyPercent: Math.round(numberOr0(usage?.occupancyRate)),
    availableSeats: numberOr0(usage?.totalCapacity) - numberOr0(usage?.currentOccupancy),
    hourly,
    realtime: (usage?.realtimeData ?? []).map((point) => ({
      label: realtimeLabel(point.timestamp, today),
      occupancy: numberOr0(point.occupancy),
      capacity: numberOr0(point.capacity),
    })),
    peakHours,
  };
}

/** Each peak bar's width: its bookings over the busiest hour's (or over 1 when that has none). */
export function peakBarPercent(bookings: number, topBookings: number): number {
  return (bookings / (topBookings || 1)) * 100;
}
