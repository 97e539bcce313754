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

export interface Timed extends UsageSession {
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

/** The hourly moments of the occupancy line, from its first point up to now. */
export function realtimePoints(range: string, now: Date): number[] {
  const nowMs = now.getTime();
  const span = analyticsRange(range, now);
  const firstPoint = LONG_RANGES.has(range)
    ? Math.max(span.start.getTime(), nowMs - 24 * HOUR)
    : startOfLocalDay(now).getTime();
  const points: number[] = [];
  for (let point = firstPoint; point <= nowMs; point += HOUR) points.push(point);
  return points;
}

/**
 * The running figures of one usage reading. Sessions are added one by one
 * (`addSession`), or, where the database has already grouped them, as counts
 * per hour and price, per food-orders text, per category and per point.
 */
export class UsageTally {
  readonly range: string;
  readonly now: Date;
  readonly spanStart: number;
  readonly spanEnd: number;
  readonly points: number[];
  private readonly capacities: readonly UsageCapacity[];
  private readonly perHour = Array.from({ length: 24 }, () => ({ bookings: 0, revenue: 0 }));
  private readonly occupancy: number[];
  private readonly current = new Map<string | null, number>();
  private readonly customers = new Set<string>();
  private totalRevenue = 0;
  private totalFoodOrders = 0;
  private foodRevenue = 0;
  private finishedMinutes = 0;
  private finishedCount = 0;

  constructor(range: string, capacities: readonly UsageCapacity[], now: Date) {
    this.range = range;
    this.now = now;
    this.capacities = capacities;
    const span = analyticsRange(range, now);
    this.spanStart = span.start.getTime();
    this.spanEnd = span.end.getTime();
    this.points = realtimePoints(range, now);
    this.occupancy = this.points.map(() => 0);
  }

  /** One kept session, judged on its own times. */
  addSession(entry: Timed): void {
    const nowMs = this.now.getTime();
    const { start, end } = entry;
    if (
      CURRENT.has(entry.statusKey) &&
      start !== null &&
      end !== null &&
      start <= nowMs &&
      end > nowMs
    ) {
      this.addCurrent(entry.category, 1);
    }
    if (!COUNTED.has(entry.statusKey) || start === null) return;
    if (end !== null) {
      this.points.forEach((point, index) => {
        if (start <= point && end > point) this.occupancy[index]! += 1;
      });
    }
    if (start < this.spanStart || start > this.spanEnd) return;
    this.addHour(new Date(start).getHours(), entry.price, 1);
    this.addFood(entry.foodOrders, 1);
    this.addCustomer(entry.customerName);
    if (FINISHED.has(entry.statusKey) && end !== null) this.addFinished(end - start, 1);
  }

  /** `count` in-range sessions that started in `hour` (0 to 23) at `price`. */
  addHour(hour: number, price: unknown, count: number): void {
    const amount = parseAmount(price) * count;
    const slot = this.perHour[hour]!;
    slot.bookings += count;
    slot.revenue += amount;
    this.totalRevenue += amount;
  }

  /** `count` in-range sessions carrying these food orders. */
  addFood(foodOrders: unknown, count: number): void {
    const lines = readFoodLines(foodOrders);
    this.totalFoodOrders += foodLinesUnits(lines) * count;
    this.foodRevenue += foodLinesAmount(lines) * count;
  }

  /** The customer name of an in-range session. */
  addCustomer(name: string | null): void {
    const key = (name ?? "").trim().toLowerCase();
    if (key !== "") this.customers.add(key);
  }

  /** `count` finished in-range sessions that lasted `totalMs` together. */
  addFinished(totalMs: number, count: number): void {
    this.finishedMinutes += totalMs / 60000;
    this.finishedCount += count;
  }

  /** `count` sessions of `category` running or paused now. */
  addCurrent(category: string | null, count: number): void {
    this.current.set(category, (this.current.get(category) ?? 0) + count);
  }

  /** `count` sessions spanning the point at `index` of `points`. */
  addOccupancy(index: number, count: number): void {
    this.occupancy[index]! += count;
  }

  result(): AnalyticsUsage {
    const currentCount = [...this.current.values()].reduce((sum, n) => sum + n, 0);
    const totalCapacity = this.capacities.reduce((sum, c) => sum + (Number(c.count) || 0), 0);
    const percent = (part: number, whole: number) =>
      whole > 0 ? Math.round((part / whole) * 100) : 0;
    const categoryUsage = this.capacities.map((c) => {
      const total = Number(c.count) || 0;
      const occupied = this.current.get(c.category) ?? 0;
      return { category: c.category, occupied, total, percentage: percent(occupied, total) };
    });
    const currentHour = this.now.getHours();
    const keepEmpty = !LONG_RANGES.has(this.range);
    const hourlyUsage: HourlyUsage[] = [];
    this.perHour.forEach((slot, hour) => {
      if (slot.bookings > 0 || (keepEmpty && hour <= currentHour)) {
        hourlyUsage.push({ hour: hourLabel(hour), ...slot });
      }
    });
    const realtimeData = this.points.map((point, index) => ({
      timestamp: clockLabel(new Date(point)),
      occupancy: this.occupancy[index]!,
      capacity: totalCapacity,
    }));
    return {
      currentOccupancy: currentCount,
      totalCapacity,
      occupancyRate: percent(currentCount, totalCapacity),
      activeBookings: currentCount,
      categoryUsage,
      hourlyUsage,
      realtimeData,
      totalRevenue: this.totalRevenue,
      uniqueCustomers: this.customers.size,
      avgSessionDuration:
        this.finishedCount > 0 ? Math.round(this.finishedMinutes / this.finishedCount) : 0,
      totalFoodOrders: this.totalFoodOrders,
      foodRevenue: this.foodRevenue,
    };
  }
}

export function computeAnalyticsUsage(
  range: string,
  capacities: readonly UsageCapacity[],
  sessions: readonly UsageSession[],
  now: Date,
): AnalyticsUsage {
  const tally = new UsageTally(range, capacities, now);
  for (const entry of mergeUsageSessions(sessions)) tally.addSession(entry);
  return tally.result();
}
