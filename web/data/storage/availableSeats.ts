// The seats free for a requested slot: every configured seat of each
// category but those a stored booking occupies over the slot.

import { getDatabase } from "../database";
import { toDateOrNull } from "../mappers/decode";
import { deviceStorage } from "./devices";

export interface AvailableSeats {
  category: string;
  seats: number[];
}

const NON_OCCUPYING_STATUSES = new Set(["completed", "cancelled", "archived"]);

/** Seat numbers of a configuration: from its seat list, else 1 to its count. */
export function configSeatNumbers(config: { count: number; seats: unknown }): number[] {
  const seats: unknown[] = Array.isArray(config.seats) ? config.seats : [];
  const numbers: number[] = [];
  for (const entry of seats) {
    if (typeof entry === "number") {
      numbers.push(entry);
    } else if (typeof entry === "object" && entry !== null) {
      const seat = entry as { number?: unknown; seatNumber?: unknown; name?: unknown };
      if (typeof seat.number === "number") numbers.push(seat.number);
      else if (typeof seat.seatNumber === "number") numbers.push(seat.seatNumber);
      else if (typeof seat.name === "string") {
        const digits = /(\d+)$/.exec(seat.name);
        if (digits) numbers.push(Number(digits[1]));
      }
    }
  }
  if (numbers.length > 0) return numbers;
  const count = Math.max(0, Math.trunc(Number(config.count) || 0));
  return Array.from({ length: count }, (_, i) => i + 1);
}

/** The requested slot's start: the local calendar date at the slot's local hour and minute. */
function slotStart(date: string, timeSlot: string): Date | null {
  const [hourText = "", minuteText = ""] = timeSlot.split(":");
  const hours = Number.parseInt(hourText, 10);
  const minutes = Number.parseInt(minuteText, 10) || 0;
  if (!Number.isFinite(hours)) return null;
  const dateOnly = /^(\d{4})-(\d{2})-(\d{2})$/.exec(date.trim());
  // A date-only text names a day of the café's own calendar, not 00:00 UTC.
  const start = dateOnly
    ? new Date(Number(dateOnly[1]), Number(dateOnly[2]) - 1, Number(dateOnly[3]))
    : toDateOrNull(date);
  if (!start) return null;
  start.setHours(hours, minutes, 0, 0);
  return start;
}

export async function getAvailableSeats(
  date?: string | null,
  timeSlot?: string | null,
  durationMinutes?: number | null,
): Promise<AvailableSeats[]> {
  const configs = await deviceStorage.getAllDeviceConfigs();
  const all = configs.map((config) => ({
    category: config.category,
    seats: configSeatNumbers(config),
  }));
  if (!date || !timeSlot || !durationMinutes) return all;
  const start = slotStart(date, timeSlot);
  if (!start) return all;
  const end = new Date(start.getTime() + durationMinutes * 60_000);

  // The stored times, not the records: the record of a row whose start is
  // unreadable starts now, which would let one corrupt row block its seat.
  const db = await getDatabase();
  const rows = await db.select(
    "SELECT category, seat_number, status, start_time, end_time FROM bookings",
  );
  const occupied = new Map<string, Set<number>>();
  for (const row of rows) {
    if (NON_OCCUPYING_STATUSES.has(String(row.status).toLowerCase())) continue;
    const bookingStart = toDateOrNull(row.start_time);
    const bookingEnd = toDateOrNull(row.end_time);
    if (!bookingStart || !bookingEnd) continue;
    if (bookingStart < end && bookingEnd > start) {
      const category = String(row.category);
      const seats = occupied.get(category) ?? new Set<number>();
      seats.add(Number(row.seat_number));
      occupied.set(category, seats);
    }
  }
  return all.map(({ category, seats }) => ({
    category,
    seats: seats.filter((seat) => !occupied.get(category)?.has(seat)),
  }));
}
