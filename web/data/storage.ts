// The one storage object: every named data operation of the page. Each
// domain lives in its own file under storage/. The ones that every start and
// every sign-in call (users, the activity log, the one-time stock
// correction) come with the page; every other domain loads on the first call
// of one of its operations, so the sign-in page starts without the readers of
// reports, history or analytics, and each page's readers come with the page
// that uses them. Callers see one object of plain asynchronous operations.

import { activityLogStorage } from "./storage/activityLogs";
import type { analyticsStorage } from "./storage/analytics";
import type { archivingStorage } from "./storage/archiving";
import type { bookingStorage } from "./storage/bookings";
import type { facilityStorage } from "./storage/contentFacilities";
import type { gameStorage } from "./storage/contentGames";
import type { deviceStorage } from "./storage/devices";
import type { directorySyncStorage } from "./storage/directorySync";
import type { expenseStorage } from "./storage/expenses";
import type { foodStorage } from "./storage/food";
import type { galleryStorage } from "./storage/gallery";
import type { happyHoursStorage } from "./storage/happyHours";
import type { historyStorage } from "./storage/history";
import type { inventoryStorage } from "./storage/inventory";
import type { maintenanceStorage } from "./storage/maintenance";
import type { notificationStorage } from "./storage/notifications";
import type { predictionsStorage } from "./storage/predictions";
import type { pricingStorage } from "./storage/pricing";
import type { profileStorage } from "./storage/profile";
import { reconciliationStorage } from "./storage/reconciliation";
import type { reportsStorage } from "./storage/reports";
import type { retentionStorage } from "./storage/retention";
import type { sessionGroupStorage } from "./storage/sessionGroups";
import type { settingsStorage } from "./storage/settings";
import type { settingsSaveStorage } from "./storage/settingsSave";
import type { stockStorage } from "./storage/stock";
import type { stockBatchStorage } from "./storage/stockBatches";
import { userStorage } from "./storage/users";
import { lazyDomain } from "./lazyDomain";

export const storageDomains = {
  bookings: lazyDomain<typeof bookingStorage>()(
    () => import("./storage/bookings").then((m) => m.bookingStorage),
    [
      "getAllBookings",
      "getActiveBookings",
      "getBookingById",
      "createBooking",
      "updateBooking",
      "updateBookingsPaymentStatus",
      "deleteBooking",
      "getAvailableSeats",
      "checkPromotions",
    ],
  ),
  sessionGroups: lazyDomain<typeof sessionGroupStorage>()(
    () => import("./storage/sessionGroups").then((m) => m.sessionGroupStorage),
    ["getAllSessionGroups", "createSessionGroup", "deleteSessionGroup"],
  ),
  devices: lazyDomain<typeof deviceStorage>()(
    () => import("./storage/devices").then((m) => m.deviceStorage),
    [
      "getAllDeviceConfigs",
      "getDeviceConfigById",
      "createDeviceConfig",
      "updateDeviceConfig",
      "deleteDeviceConfig",
      "upsertDeviceConfig",
    ],
  ),
  pricing: lazyDomain<typeof pricingStorage>()(
    () => import("./storage/pricing").then((m) => m.pricingStorage),
    [
      "getAllPricingConfigs",
      "getPricingConfigById",
      "createPricingConfig",
      "updatePricingConfig",
      "deletePricingConfig",
      "deleteAllPricingConfigsByCategory",
      "upsertPricingConfigs",
      "replacePricingConfigs",
    ],
  ),
  happyHours: lazyDomain<typeof happyHoursStorage>()(
    () => import("./storage/happyHours").then((m) => m.happyHoursStorage),
    [
      "getAllHappyHoursConfigs",
      "createHappyHoursConfig",
      "updateHappyHoursConfig",
      "deleteHappyHoursConfig",
      "upsertHappyHoursConfigs",
      "isHappyHoursActive",
      "isHappyHoursActiveForTime",
      "getAllHappyHoursPricing",
      "createHappyHoursPricing",
      "updateHappyHoursPricing",
      "deleteHappyHoursPricing",
      "deleteAllHappyHoursPricingByCategory",
      "upsertHappyHoursPricing",
    ],
  ),
  notifications: lazyDomain<typeof notificationStorage>()(
    () => import("./storage/notifications").then((m) => m.notificationStorage),
    [
      "getNotifications",
      "getUnreadNotifications",
      "getUnreadNotificationCount",
      "createNotification",
      "markNotificationAsRead",
      "markAllNotificationsAsRead",
      "deleteNotification",
      "clearAllNotifications",
    ],
  ),
  food: lazyDomain<typeof foodStorage>()(
    () => import("./storage/food").then((m) => m.foodStorage),
    ["getAllFoodItems", "getFoodItemById", "createFoodItem", "updateFoodItem", "deleteFoodItem"],
  ),
  stock: lazyDomain<typeof stockStorage>()(
    () => import("./storage/stock").then((m) => m.stockStorage),
    ["adjustStock"],
  ),
  inventory: lazyDomain<typeof inventoryStorage>()(
    () => import("./storage/inventory").then((m) => m.inventoryStorage),
    [
      "addToInventory",
      "removeFromInventory",
      "getInventoryItems",
      "getLowStockItems",
      "getReorderList",
      "getExpiringItems",
    ],
  ),
  stockBatches: lazyDomain<typeof stockBatchStorage>()(
    () => import("./storage/stockBatches").then((m) => m.stockBatchStorage),
    ["getAllStockBatches", "getStockBatchesByFoodItem", "createStockBatch"],
  ),
  history: lazyDomain<typeof historyStorage>()(
    () => import("./storage/history").then((m) => m.historyStorage),
    [
      "getBookingHistory",
      "getBookingHistoryOpening",
      "getFilteredBookingHistory",
      "getBookingStats",
      "getDailyRevenue",
      "getMonthlyRevenue",
    ],
  ),
  archiving: lazyDomain<typeof archivingStorage>()(
    () => import("./storage/archiving").then((m) => m.archivingStorage),
    ["archiveBooking", "archiveExpiredBookings", "archivePaidBookings"],
  ),
  reports: lazyDomain<typeof reportsStorage>()(
    () => import("./storage/reports").then((m) => m.reportsStorage),
    ["getReportsStats", "getReportsHistory", "getReportStats", "getReportHistory"],
  ),
  retention: lazyDomain<typeof retentionStorage>()(
    () => import("./storage/retention").then((m) => m.retentionStorage),
    ["getRetentionMetrics"],
  ),
  analytics: lazyDomain<typeof analyticsStorage>()(
    () => import("./storage/analytics").then((m) => m.analyticsStorage),
    ["getAnalyticsUsage"],
  ),
  maintenance: lazyDomain<typeof maintenanceStorage>()(
    () => import("./storage/maintenance").then((m) => m.maintenanceStorage),
    [
      "getAllDeviceMaintenance",
      "getDeviceMaintenanceById",
      "getDeviceMaintenanceBySeat",
      "upsertDeviceMaintenance",
      "recordMaintenanceCompleted",
      "updateDeviceMaintenanceStatus",
      "reportDeviceIssue",
    ],
  ),
  predictions: lazyDomain<typeof predictionsStorage>()(
    () => import("./storage/predictions").then((m) => m.predictionsStorage),
    ["getMaintenancePredictions", "getTrafficPredictions"],
  ),
  profile: lazyDomain<typeof profileStorage>()(
    () => import("./storage/profile").then((m) => m.profileStorage),
    ["getGamingCenterInfo", "updateGamingCenterInfo"],
  ),
  gallery: lazyDomain<typeof galleryStorage>()(
    () => import("./storage/gallery").then((m) => m.galleryStorage),
    ["getAllGalleryImages", "createGalleryImage", "updateGalleryImage", "deleteGalleryImage"],
  ),
  facilities: lazyDomain<typeof facilityStorage>()(
    () => import("./storage/contentFacilities").then((m) => m.facilityStorage),
    ["getAllFacilities", "createFacility", "updateFacility", "deleteFacility"],
  ),
  games: lazyDomain<typeof gameStorage>()(
    () => import("./storage/contentGames").then((m) => m.gameStorage),
    ["getAllGames", "createGame", "updateGame", "deleteGame"],
  ),
  expenses: lazyDomain<typeof expenseStorage>()(
    () => import("./storage/expenses").then((m) => m.expenseStorage),
    ["getAllExpenses", "getExpenseById", "createExpense", "updateExpense", "deleteExpense"],
  ),
  settings: lazyDomain<typeof settingsStorage>()(
    () => import("./storage/settings").then((m) => m.settingsStorage),
    [
      "getStaffVisibilitySettings",
      "updateStaffVisibilitySettings",
      "getAppSettings",
      "updateAppSettings",
    ],
  ),
  settingsSave: lazyDomain<typeof settingsSaveStorage>()(
    () => import("./storage/settingsSave").then((m) => m.settingsSaveStorage),
    ["saveSettingsConfiguration"],
  ),
  directorySync: lazyDomain<typeof directorySyncStorage>()(
    () => import("./storage/directorySync").then((m) => m.directorySyncStorage),
    ["getDirectorySyncSettings", "updateDirectorySyncSettings"],
  ),
};

export const storage = {
  ...storageDomains.bookings.operations,
  ...storageDomains.sessionGroups.operations,
  ...storageDomains.devices.operations,
  ...storageDomains.pricing.operations,
  ...storageDomains.happyHours.operations,
  ...userStorage,
  ...activityLogStorage,
  ...storageDomains.notifications.operations,
  ...storageDomains.food.operations,
  ...storageDomains.stock.operations,
  ...storageDomains.inventory.operations,
  ...storageDomains.stockBatches.operations,
  ...reconciliationStorage,
  ...storageDomains.history.operations,
  ...storageDomains.archiving.operations,
  ...storageDomains.reports.operations,
  ...storageDomains.retention.operations,
  ...storageDomains.analytics.operations,
  ...storageDomains.maintenance.operations,
  ...storageDomains.predictions.operations,
  ...storageDomains.profile.operations,
  ...storageDomains.gallery.operations,
  ...storageDomains.facilities.operations,
  ...storageDomains.games.operations,
  ...storageDomains.expenses.operations,
  ...storageDomains.settings.operations,
  ...storageDomains.settingsSave.operations,
  ...storageDomains.directorySync.operations,
};

export type Storage = typeof storage;

/** Loads every domain's code now (after sign-in, while the page is idle). */
export function preloadStorage(): Promise<void> {
  return Promise.all(Object.values(storageDomains).map((domain) => domain.load())).then(
    () => undefined,
  );
}
