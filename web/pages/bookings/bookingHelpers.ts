// The booking and device-configuration operations the dashboard and the
// settings page call. Each forwards to the storage object; the deletion and
// the device writers also record an activity entry, after the write.
// Failures of the storage reach the caller unchanged.

import type { Booking, DeviceConfig, PricingConfig } from "@/data/records";
import { storage } from "@/data/storage";
import type { BookingPatch, CreatedBooking, NewBooking } from "@/data/storage/bookings";
import type { DeviceConfigInput, DeviceConfigPatch } from "@/data/storage/devices";
import { logActivity } from "./logActivity";

export function loadBookings(): Promise<Booking[]> {
  return storage.getAllBookings();
}

export function addBooking(booking: NewBooking): Promise<CreatedBooking> {
  return storage.createBooking(booking);
}

export function changeBooking(id: string, patch: BookingPatch): Promise<Booking | null> {
  return storage.updateBooking(id, patch);
}

/** "Deleted booking[ for <customer>][ on <seat>]", from the booking as read before. */
export function deletedBookingDetails(
  booking: Pick<Booking, "customerName" | "seatName"> | null,
): string {
  let details = "Deleted booking";
  if (booking?.customerName) details += ` for ${booking.customerName}`;
  if (booking?.seatName) details += ` on ${booking.seatName}`;
  return details;
}

export async function removeBooking(id: string): Promise<void> {
  const booking = await storage.getBookingById(id);
  await storage.deleteBooking(id);
  await logActivity("delete", "booking", id, deletedBookingDetails(booking));
}

export function loadDeviceConfigs(): Promise<DeviceConfig[]> {
  return storage.getAllDeviceConfigs();
}

export function loadPricingConfigs(): Promise<PricingConfig[]> {
  return storage.getAllPricingConfigs();
}

export async function addDeviceConfig(config: DeviceConfigInput) {
  const created = await storage.createDeviceConfig(config);
  const category = config.category ? config.category : "device";
  await logActivity("create", "settings", created?.id ?? null, `Added ${category} settings`);
  return created;
}

export async function changeDeviceConfig(id: string, patch: DeviceConfigPatch) {
  const updated = await storage.updateDeviceConfig(id, patch);
  await logActivity("update", "settings", id, "Changed device settings");
  return updated;
}
