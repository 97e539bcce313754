// Seats and lists of the dashboard: which seat numbers a category has, which
// are free now, and the four tabs' lists.

import type { Booking, DeviceConfig } from "@/data/records";
import { isSpecificationsEntry } from "@/shared/seatList";

export interface CategorySeats {
  category: string;
  seats: number[];
}

function seatElementName(element: unknown, category: string, position: number): string {
  if (typeof element === "string") return element;
  if (typeof element === "object" && element !== null) {
    const name = (element as { name?: unknown }).name;
    if (typeof name === "string" && name !== "") return name;
  }
  return `${category}-${position}`;
}

function trailingNumber(name: string): number {
  const match = /(\d+)\s*$/.exec(name);
  return match ? Number.parseInt(match[1] ?? "0", 10) : 0;
}

/** Seat numbers in list order: from the seat list's names, else 1 to the count. */
export function configuredSeatNumbers(config: DeviceConfig | undefined, count = 0): number[] {
  const list: unknown[] = Array.isArray(config?.seats) ? config.seats : [];
  if (!config || list.length === 0) {
    const total = Math.max(0, Math.trunc(Number(config?.count ?? count) || 0));
    return Array.from({ length: total }, (_, i) => i + 1);
  }
  return list
    .map((element, i) =>
      isSpecificationsEntry(element)
        ? 0
        : trailingNumber(seatElementName(element, config.category, i + 1)),
    )
    .filter((n) => n > 0);
}

/** The seat's name from the seat list (the entry ending in its number), else "<category> <n>". */
export function seatDisplayName(config: DeviceConfig, seatNumber: number): string {
  const list: unknown[] = Array.isArray(config.seats) ? config.seats : [];
  for (let i = 0; i < list.length; i += 1) {
    const element = list[i];
    if (isSpecificationsEntry(element)) continue;
    const name = seatElementName(element, config.category, i + 1);
    if (trailingNumber(name) === seatNumber) return name;
  }
  return `${config.category} ${seatNumber}`;
}

export function isOccupying(booking: Pick<Booking, "status">): boolean {
  return booking.status === "running" || booking.status === "paused";
}

/** Seat numbers of the category held now by a running or paused booking. */
export function occupiedSeats(bookings: readonly Booking[], category: string): Set<number> {
  return new Set(
    bookings
      .filter((b) => b.category === category && isOccupying(b))
      .map((b) => Number(b.seatNumber)),
  );
}

export function seatsByCategory(
  configs: readonly DeviceConfig[],
  bookings: readonly Booking[],
): { available: CategorySeats[]; configured: CategorySeats[] } {
  const configured = configs.map((config) => ({
    category: config.category,
    seats: configuredSeatNumbers(config),
  }));
  const available = configured.map(({ category, seats }) => {
    const taken = occupiedSeats(bookings, category);
    return { category, seats: seats.filter((seat) => !taken.has(seat)) };
  });
  return { available, configured };
}

const STATUS_RANK: Record<string, number> = {
  running: 0,
  paused: 0,
  upcoming: 1,
  completed: 3,
  expired: 4,
};

const rank = (status: string) => STATUS_RANK[status] ?? 3;

/** Every booking (completed ones hidden on request), running first, then later starts first. */
export function mainList(bookings: readonly Booking[], hideCompleted: boolean): Booking[] {
  return bookings
    .filter((b) => !hideCompleted || b.status !== "completed")
    .sort(
      (a, b) =>
        rank(a.status) - rank(b.status) ||
        new Date(b.startTime).getTime() - new Date(a.startTime).getTime(),
    );
}

function tags(booking: Booking): string[] {
  return (booking.bookingType ?? []).map((tag) => String(tag).toLowerCase());
}

export type DashboardTab = "all-in-one" | "walk-in" | "upcoming" | "happy-hours";

export function tabList(list: readonly Booking[], tab: DashboardTab): Booking[] {
  switch (tab) {
    case "walk-in":
      return list.filter(
        (b) =>
          tags(b).some((t) => t.includes("walk-in")) ||
          (b.status !== "upcoming" && tags(b).some((t) => t.includes("upcoming"))),
      );
    case "upcoming":
      return list.filter((b) => b.status === "upcoming");
    case "happy-hours":
      return list.filter((b) => tags(b).some((t) => t.includes("happy")));
    default:
      return [...list];
  }
}
