// The query keys a kind of write marks stale, so that every page showing
// what the write changed follows at once instead of after the cache's 30 s.
// Pages hand these lists to `markStale` (or to their refresh) after the write.
// The shell's notification list marks its one key itself, so that this
// module loads with the pages rather than with the sign-in page.

import type { QueryClient } from "@tanstack/react-query";
import { dashboardBookingKeys, queryKeys, type QueryKey } from "./queryKeys";
import { ANALYTICS_TIME_RANGES } from "./valueSets";

/**
 * The pages that count sessions and money from the history and the live
 * bookings: the reports and retention (every period), the analytics usage
 * (every range; its key is one text) and both predictions.
 */
const takingsKeys: readonly QueryKey[] = [
  queryKeys.reportsStatsAll,
  queryKeys.reportsHistoryAll,
  queryKeys.retentionMetricsAll,
  ...ANALYTICS_TIME_RANGES.map((range) => queryKeys.analyticsUsage(range)),
  queryKeys.trafficPredictions,
  queryKeys.maintenancePredictions,
];

/** The stock lists of the catalogue: the menu and the inventory's lists. */
const stockKeys: readonly QueryKey[] = [
  queryKeys.foodItems,
  queryKeys.foodItemsInventory,
  queryKeys.foodItemsExpiring,
];

/** The device categories and their prices and happy hours, as Settings and the dashboard read them. */
const configurationKeys: readonly QueryKey[] = [
  queryKeys.deviceConfig,
  queryKeys.deviceConfigs,
  queryKeys.pricingConfig,
  queryKeys.happyHoursConfig,
  queryKeys.happyHoursPricing,
];

export const staleAfter = {
  // ---- Live bookings ----
  /** A live booking changed: started, paused, resumed, extended, ended, or its details filled in. */
  bookingWrite: dashboardBookingKeys,
  /** Bookings made from the add-booking dialog, which also take their seats. */
  bookingCreation: [...dashboardBookingKeys, queryKeys.availableSeats],
  /** A live booking (or a group's) deleted. */
  bookingDeletion: [...dashboardBookingKeys, ...takingsKeys],
  /** A booking moved to another seat. */
  seatChange: [queryKeys.bookings, queryKeys.apiBookings, queryKeys.deviceConfig],
  /** A seat change over, moved or not (the dialog's list was changed ahead of the write). */
  seatChangeSettled: [queryKeys.apiBookings, queryKeys.deviceConfig],
  /** The dashboard's Refresh. */
  dashboardRefresh: [queryKeys.bookings, queryKeys.deviceConfigs],
  /**
   * Food lines added to or removed from a booking, with their stock: the
   * bookings and every list of catalogue items, the sidebar's food list
   * (its low-stock count) among them.
   */
  foodOrder: [queryKeys.bookings, ...stockKeys, queryKeys.food],

  // ---- Payments and the history ----
  /** A full or split payment of live bookings. */
  payment: [...dashboardBookingKeys, ...takingsKeys],
  /** A split payment recorded, before the dialog says so; the payment's own keys follow. */
  splitPaymentRecorded: [queryKeys.apiBookings],
  /** Refresh List: paid, ended bookings move from the live list into the history. */
  archiving: [...dashboardBookingKeys, queryKeys.bookingHistory, ...takingsKeys],

  // ---- Food, stock and expenses ----
  /**
   * A catalogue item added, changed or deleted, put into or taken out of the
   * inventory, or its stock moved: every list of catalogue items (the menu,
   * the inventory's lists, the sidebar's food list).
   */
  foodOrStock: [...stockKeys, queryKeys.food],
  /** An expense added, changed or deleted. */
  expenseWrite: [queryKeys.expenses],

  // ---- Settings ----
  /** The settings page's full save of devices, prices and happy hours. */
  settingsSave: configurationKeys,
  /** A category added: every configuration list but the device list, which the page reads again itself. */
  categoryAdd: configurationKeys.filter((key) => key !== queryKeys.deviceConfig),
  /** A category's seats changed or the category deleted. */
  deviceWrite: [queryKeys.deviceConfig, queryKeys.deviceConfigs],
  /** The happy-hour windows saved. */
  happyHourWindows: [queryKeys.happyHoursConfig],
  /** An activity entry written by the page itself. */
  activityEntry: [queryKeys.activityLogs],
  /** The administrator's name changed. */
  profileWrite: [queryKeys.profile],
  /** A staff account added, changed or deleted. */
  staffWrite: [queryKeys.staff],

  // ---- The public listing ----
  /** The café's profile saved. */
  cafeProfile: [queryKeys.gamingCenterInfo, queryKeys.consumerCenterInfo],
  /** The café's picture added, replaced or deleted. */
  galleryWrite: [queryKeys.galleryImages, queryKeys.consumerGallery],
  /** An amenity added, changed or deleted. */
  facilityWrite: [queryKeys.facilities, queryKeys.consumerFacilities],
  /** A game added, changed or deleted. */
  gameWrite: [queryKeys.games, queryKeys.consumerGames],

  // ---- Elsewhere ----
  /** A device's status set or an issue reported (and the maintenance page's Refresh). */
  maintenanceWrite: [queryKeys.maintenancePredictions],
} as const satisfies Record<string, readonly QueryKey[]>;

/** Marks the keys stale: the entries shown refetch at once, the others when next shown. */
export async function markStale(client: QueryClient, keys: readonly QueryKey[]): Promise<void> {
  await Promise.all(keys.map((queryKey) => client.invalidateQueries({ queryKey })));
}
