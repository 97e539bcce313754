// Moving a booking to another configured seat of its category, after
// checking that no other live booking holds that seat for an overlapping span.

import type { Booking, DeviceConfig } from "../records";
import { defaultSeatNames, seatNumberFromName } from "@/shared/seatNames";
import { SPECIFICATIONS_NAME } from "@/shared/seatList";
import { storageOp } from "./routeStorage";

const BLOCKING_STATUSES = new Set(["running", "paused", "upcoming"]);

function isUsableName(name: string): boolean {
  return name !== "" && !name.startsWith(SPECIFICATIONS_NAME);
}

/** The seat names a category offers: its seat list, else "<category>-1" to "<category>-<count>". */
export function configuredSeatNames(config: DeviceConfig | undefined, category: string): string[] {
  if (!config) return [];
  const names: string[] = [];
  for (const entry of config.seats ?? []) {
    let name = "";
    if (typeof entry === "string") name = entry.trim();
    else if (typeof entry === "object" && entry !== null && typeof entry.name === "string") {
      name = entry.name.trim();
    }
    if (isUsableName(name)) names.push(name);
  }
  if (names.length > 0) return names;
  const count = Number(config.count);
  return Number.isFinite(count) && count > 0 ? defaultSeatNames(category, count) : [];
}

function time(value: Date | string): number {
  return (value instanceof Date ? value : new Date(value)).getTime();
}

export async function changeBookingSeat(bookingId: string, newSeatName: unknown): Promise<Booking> {
  const seatName = typeof newSeatName === "string" ? newSeatName.trim() : "";
  if (!isUsableName(seatName)) throw new Error("Please select a valid configured seat.");

  const booking = await storageOp("getBookingById")(bookingId);
  if (!booking) throw new Error("Booking not found");

  const configs = await storageOp("getAllDeviceConfigs")();
  const config = configs.find((c) => c.category === booking.category);
  if (!configuredSeatNames(config, booking.category).includes(seatName)) {
    throw new Error(`${seatName} is not a configured seat in ${booking.category}.`);
  }

  const seatNumber = seatNumberFromName(seatName);
  if (seatNumber === null || seatNumber === 0) {
    throw new Error("Configured seat must end with a seat number.");
  }

  const start = time(booking.startTime);
  const end = time(booking.endTime);
  const bookings = await storageOp("getAllBookings")();
  const clash = bookings.some(
    (other) =>
      other.id !== booking.id &&
      other.category === booking.category &&
      other.seatName === seatName &&
      BLOCKING_STATUSES.has(other.status) &&
      time(other.startTime) < end &&
      time(other.endTime) > start,
  );
  if (clash) {
    throw new Error(
      `Seat ${seatName} is already occupied for this time. Please select another seat.`,
    );
  }

  const updated = await storageOp("updateBooking")(booking.id, { seatName, seatNumber });
  if (!updated) throw new Error("Booking not found");
  return updated;
}
