// The settings page's writes. Every one of them is run through the page's
// write queue by the caller.

import { apiRequest } from "@/data/apiRequest";
import { isDesktopShell } from "@/data/desktopShell";
import { storage } from "@/data/storage";
import { defaultSeatNames } from "@/shared/seatNames";
import { addDeviceConfig, changeDeviceConfig } from "@/pages/bookings/bookingHelpers";
import {
  PERSON_PRICING_COUNTS,
  customQuantityPatch,
  customSeatTogglePatch,
  fullSaveRequest,
  happyHoursWindowRequest,
  priceTierRequest,
  type HappyHourWindow,
  type SettingsState,
} from "./settingsModel";
import { addPersonPricingCategory } from "./websiteStorageMaps";

/**
 * Moves a custom category's count by `delta` from the row as stored now, so
 * presses made before the list reloaded all count.
 */
export async function stepCustomQuantity(rowId: string, delta: number): Promise<void> {
  const row = await storage.getDeviceConfigById(rowId);
  if (!row) return;
  await changeDeviceConfig(row.id, customQuantityPatch(row, Math.max(0, row.count + delta)));
}

/** Flips one seat of a custom category, on the row as stored now. */
export async function toggleCustomSeat(rowId: string, seatName: string): Promise<void> {
  const row = await storage.getDeviceConfigById(rowId);
  if (!row) return;
  await changeDeviceConfig(row.id, customSeatTogglePatch(row, seatName));
}

/** The four free half-hour rows of a category priced per person. */
export const PERSON_PRICING_START_ROWS = PERSON_PRICING_COUNTS.map((personCount) => ({
  duration: "30 mins",
  price: 0,
  personCount,
}));

/**
 * Adds a category with its seats. A category priced per person gets its four
 * "30 mins" rows for 1 to 4 persons at once, in place of the single
 * placeholder row a plain category gets from the device read.
 */
export async function addCategory(
  category: string,
  quantity: number,
  personPricing: boolean,
): Promise<void> {
  await addDeviceConfig({
    category,
    count: quantity,
    seats: defaultSeatNames(category, quantity).map((name) => ({ name, visible: true })),
  });
  if (personPricing) {
    addPersonPricingCategory(category);
    const request = priceTierRequest(category, PERSON_PRICING_START_ROWS);
    await apiRequest("POST", request.path, request.body);
  }
  // A read of the device list gives the category its placeholder price and
  // window; made here, before the page reads its lists again, the new card's
  // editors show them rather than nothing (and a save then wiping them).
  await storage.getAllDeviceConfigs();
}

/** Removes a category with its prices and happy hours. */
export async function removeDeviceCategory(category: string): Promise<void> {
  if (isDesktopShell()) {
    await storage.deleteDeviceConfig(category);
    return;
  }
  await apiRequest("DELETE", `/api/device-config/${encodeURIComponent(category)}`);
}

/** Stores a category's happy-hour windows with one on/off flag. */
export async function saveHappyHourWindows(
  category: string,
  windows: readonly HappyHourWindow[],
  enabled: boolean,
): Promise<void> {
  const request = happyHoursWindowRequest(category, windows, enabled);
  await apiRequest("POST", request.path, request.body);
}

/**
 * The full save of the page state: one request, whose writes land together
 * or not at all. The custom categories' rows are those stored when the save
 * starts, not the page's last loaded list: a quantity or seat switch written
 * just before (whose reload has not come yet) is kept, not written back over,
 * and a category deleted meanwhile gets nothing.
 */
export async function sendFullSave(state: SettingsState): Promise<void> {
  const request = fullSaveRequest(state, await storage.getAllDeviceConfigs());
  await apiRequest("POST", request.path, request.body);
}
