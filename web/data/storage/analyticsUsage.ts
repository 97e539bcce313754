// Seat usage figures for the analytics page: occupancy now, usage per hour of
// the day and a rolling occupancy line. Live bookings and history copies are
// merged first, so a session that is both live and archived (or archived
// twice) counts once.

import { toDateOrNull } from "../mappers/decode";
import { endOfLocalDay, startOfLocalDay } from "./reportsPeriod";
import { foodLinesAmount, foodLinesUnits, parseAmount, readFoodLines } from "./foodLines";

export type { AnalyticsTimeRange } from "../valueSets";

export interface UsageSession {
  /** The live booking's id; for a history row, the booking id it copies. */
  bookingKey: string;
  category: string | null;
  customerName: string | null;
  seatName: string | null;
  status: string | null;
  price: unknown;
  foodOrders: unknown;
  startText: string | null;
  endText: string | null;
}

export interface UsageCapacity {
  category: string;
  count: number;
}

export interface CategoryUsage {
  category: string;
  occupied: number;
  total: number;
  percentage: number;
}

export interface HourlyUsage {
  hour: string;
  bookings: number;
  revenue: number;
}

export interface RealtimePoint {
  timestamp: string;
  occupancy: number;
  capacity: number;
}

export interface AnalyticsUsage {
  currentOccupancy: number;
  totalCapacity: number;
  occupancyRate: number;
  activeBookings: number;
  categoryUsage: CategoryUsage[];
  hourlyUsage: HourlyUsage[];
  realtimeData: RealtimePoint[];
  totalRevenue: number;
  uniqueCustomers: number;
  avgSessionDuration: number;
  totalFoodOrders: number;
  foodRevenue: number;
}

const HOUR = 3_600_000;
const COUNTED = new Set(["running", "paused", "expired", "completed"]);
const CURRENT = new Set(["running", "paused"]);
const FINISHED = new Set(["completed", "expired"]);

function two(value: number): string {
  return String(value).padStart(2, "0");
}

/** "HH:00" for an hour of the day, 0 to 23. */
export function hourLabel(hour: number): string {
  return `${two(hour)}:00`;
}

/** A local 24-hour clock reading, "00:00" to "23:59" (never "24:00"). */
export function clockLabel(moment: Date): string {
  return `${two(moment.getHours())}:${two(moment.getMinutes())}`;
}

/** The local span each time range covers. Unknown names mean today. */
export function analyticsRange(range: string, now: Date): { start: Date; end: Date } {
  switch (range) {
    case "week": {
      const start = startOfLocalDay(now);
      start.setDate(start.getDate() - start.getDay());
      return { start, end: endOfLocalDay(now) };
    }
    case "month":
      return { start: new Date(now.getFullYear(), now.getMonth(), 1), end: endOfLocalDay(now) };
    case "all":
      return { start: new Date(0), end: now };
    default:
      return { start: startOfLocalDay(now), end: endOfLocalDay(now) };
  }
}

function timeOf(text: string | null): number | null {
  return toDateOrNull(text)?.getTime() ?? null;
}

const LONG_RANGES = new Set(["week", "month", "all"]);

/**
 * The earliest moments that can matter for a range: sessions that start
 * before `rangeStart` and end by `firstPoint` add nothing to any figure.
 * Null for "all", which reads everything.
 */
export function usageWindow(
  range: string,
  now: Date,
): { rangeStart: Date; firstPoint: Date } | null {
  if (range === "all") return null;
  const span = analyticsRange(range, now);
  const firstPoint = LONG_RANGES.has(range)
    ? new Date(Math.max(span.start.getTime(), now.getTime() - 24 * HOUR))
    : startOfLocalDay(now);
  return { rangeStart: span.start, firstPoint };
}

interface Timed extends UsageSession {
  start: number | null;
  end: number | null;
  statusKey: string;
}

/** Live sessions first, then history; the first of each booking or signature wins. */
export function mergeUsageSessions(sessions: readonly UsageSession[]): Timed[] {
  const keys = new Set<string>();
  const signatures = new Set<string>();
  const kept: Timed[] = [];
  for (const session of sessions) {
    const start = timeOf(session.startText);
    const end = timeOf(session.endText);
    const signature = [
      (session.customerName ?? "").trim().toLowerCase(),
      start ?? session.startText ?? "",
      end ?? session.endText ?? "",
      (session.seatName ?? "").trim().toLowerCase(),
      session.price === null || session.price === undefined ? "" : String(session.price),
    ].join("\u0000");
    if (keys.has(session.bookingKey) || signatures.has(signature)) continue;
    keys.add(session.bookingKey);
    signatures.add(signature);
    kept.push({ ...session, start, end, statusKey: session.status ?? "" });
  }
  return kept;
}

export function computeAnalyticsUsage(
  range: string,
  capacities: readonly UsageCapacity[],
  sessions: readonly UsageSession[],
  now: Date,
): AnalyticsUsage {
  const nowMs = now.getTime();
  const span = analyticsRange(range, now);
  const spanStart = span.start.getTime();
  const spanEnd = span.end.getTime();
  const entries = mergeUsageSessions(sessions);
  const counted = entries.filter((e) => COUNTED.has(e.statusKey) && e.start !== null);
  const inRange = counted.filter((e) => e.start! >= spanStart && e.start! <= spanEnd);
  const current = entries.filter(
    (e) =>
      CURRENT.has(e.statusKey) &&
      e.start !== null &&
      e.end !== null &&
      e.start <= nowMs &&
      e.end > nowMs,
  );

  const totalCapacity = capacities.reduce((sum, c) => sum + (Number(c.count) || 0), 0);
  const percent = (part: number, whole: number) =>
    whole > 0 ? Math.round((part / whole) * 100) : 0;

  const categoryUsage = capacities.map((c) => {
    const total = Number(c.count) || 0;
    const occupied = current.filter((e) => e.category === c.category).length;
    return { category: c.category, occupied, total, percentage: percent(occupied, total) };
  });

  const perHour = Array.from({ length: 24 }, () => ({ bookings: 0, revenue: 0 }));
  let totalRevenue = 0;
  let totalFoodOrders = 0;
  let foodRevenue = 0;
  let finishedMinutes = 0;
  let finishedCount = 0;
  const customers = new Set<string>();
  for (const entry of inRange) {
    const price = parseAmount(entry.price);
    const slot = perHour[new Date(entry.start!).getHours()]!;
    slot.bookings += 1;
    slot.revenue += price;
    totalRevenue += price;
    const lines = readFoodLines(entry.foodOrders);
    totalFoodOrders += foodLinesUnits(lines);
    foodRevenue += foodLinesAmount(lines);
    const name = (entry.customerName ?? "").trim().toLowerCase();
    if (name !== "") customers.add(name);
    if (FINISHED.has(entry.statusKey) && entry.end !== null) {
      finishedMinutes += (entry.end - entry.start!) / 60000;
      finishedCount += 1;
    }
  }
  const currentHour = now.getHours();
  const hourlyUsage: HourlyUsage[] = [];
  perHour.forEach((slot, hour) => {
    const keepEmpty =
      range !== "week" && range !== "month" && range !== "all" && hour <= currentHour;
    if (slot.bookings > 0 || keepEmpty) hourlyUsage.push({ hour: hourLabel(hour), ...slot });
  });

  const spans = counted.filter((e) => e.end !== null);
  const firstPoint = LONG_RANGES.has(range)
    ? Math.max(spanStart, nowMs - 24 * HOUR)
    : startOfLocalDay(now).getTime();
  const realtimeData: RealtimePoint[] = [];
  for (let point = firstPoint; point <= nowMs; point += HOUR) {
    let occupancy = 0;
    for (const e of spans) if (e.start! <= point && e.end! > point) occupancy += 1;
    realtimeData.push({
      timestamp: clockLabel(new Date(point)),
      occupancy,
      capacity: totalCapacity,
    });
  }

  return {
    currentOccupancy: current.length,
    totalCapacity,
    occupancyRate: percent(current.length, totalCapacity),
    activeBookings: current.length,
    categoryUsage,
    hourlyUsage,
    realtimeData,
    totalRevenue,
    uniqueCustomers: customers.size,
    avgSessionDuration: finishedCount > 0 ? Math.round(finishedMinutes / finishedCount) : 0,
    totalFoodOrders,
    foodRevenue,
  };
}
