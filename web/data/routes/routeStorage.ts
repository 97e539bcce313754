// The storage operations the local API routes call, and the one place the
// routes get them from. Tests can put a recording stand-in in its place to
// see which operation a path reaches. Page script thread only.

import { storage } from "../storage";
import type { Booking, DeviceConfig, User } from "../records";
import type { SettingsSave } from "../storage/settingsSave";

type Body = Record<string, unknown>;
type Op<A extends unknown[] = unknown[], R = unknown> = (...args: A) => Promise<R>;

/** The operations of `storage` that the route tables reach, by their names. */
export interface RouteStorage {
  // bookings and session groups
  getAllBookings: Op<[], Booking[]>;
  getActiveBookings: Op<[]>;
  getBookingById: Op<[id: string], Booking | null | undefined>;
  createBooking: Op<[booking: Body]>;
  updateBooking: Op<[id: string, patch: Body], Booking | null | undefined>;
  updateBookingsPaymentStatus: Op<
    [
      ids: string[],
      status: string,
      method: string,
      split?: { cashAmount?: string; upiAmount?: string; cardAmount?: string },
    ]
  >;
  deleteBooking: Op<[id: string]>;
  getAvailableSeats: Op<[date?: string, timeSlot?: string, durationMinutes?: number]>;
  checkPromotions: Op<[category: string, duration: string, personCount: number]>;
  getAllSessionGroups: Op<[]>;
  createSessionGroup: Op<[group: Body]>;
  deleteSessionGroup: Op<[id: string]>;
  // devices, prices and happy hours
  getAllDeviceConfigs: Op<[], DeviceConfig[]>;
  createDeviceConfig: Op<[config: Body]>;
  updateDeviceConfig: Op<[id: string, patch: Body]>;
  deleteDeviceConfig: Op<[category: string]>;
  upsertDeviceConfig: Op<[config: Body]>;
  getAllPricingConfigs: Op<[]>;
  createPricingConfig: Op<[config: Body]>;
  updatePricingConfig: Op<[id: string, patch: Body]>;
  deletePricingConfig: Op<[id: string]>;
  replacePricingConfigs: Op<[category: string, configs: Body[]]>;
  getAllHappyHoursConfigs: Op<[]>;
  createHappyHoursConfig: Op<[config: Body]>;
  updateHappyHoursConfig: Op<[id: string, patch: Body]>;
  deleteHappyHoursConfig: Op<[id: string]>;
  upsertHappyHoursConfigs: Op<[configs: Body[]]>;
  isHappyHoursActive: Op<[category?: string], boolean>;
  isHappyHoursActiveForTime: Op<[at: Date, category?: string], boolean>;
  getAllHappyHoursPricing: Op<[]>;
  createHappyHoursPricing: Op<[row: Body]>;
  updateHappyHoursPricing: Op<[id: string, patch: Body]>;
  deleteHappyHoursPricing: Op<[id: string]>;
  deleteAllHappyHoursPricingByCategory: Op<[category: string]>;
  upsertHappyHoursPricing: Op<[rows: Body[]]>;
  saveSettingsConfiguration: Op<[save: SettingsSave]>;
  // users, activity and notifications
  getAllUsers: Op<[], User[]>;
  getUserById: Op<[id: string], User | null | undefined>;
  createUser: Op<[user: Body]>;
  updateUser: Op<[id: string, patch: Body]>;
  deleteUser: Op<[id: string]>;
  getActivityLogs: Op<[]>;
  createActivityLog: Op<[entry: Body]>;
  getNotifications: Op<[]>;
  getUnreadNotifications: Op<[]>;
  createNotification: Op<[notification: Body]>;
  markNotificationAsRead: Op<[id: string]>;
  markAllNotificationsAsRead: Op<[]>;
  deleteNotification: Op<[id: string]>;
  // food and stock
  getAllFoodItems: Op<[]>;
  getFoodItemById: Op<[id: string]>;
  createFoodItem: Op<[item: Body]>;
  updateFoodItem: Op<[id: string, patch: Body]>;
  deleteFoodItem: Op<[id: string]>;
  adjustStock: Op<[id: string, quantity: unknown, type: unknown]>;
  addToInventory: Op<[id: string]>;
  removeFromInventory: Op<[id: string]>;
  getInventoryItems: Op<[]>;
  getLowStockItems: Op<[]>;
  getReorderList: Op<[]>;
  getExpiringItems: Op<[days?: number]>;
  getAllStockBatches: Op<[]>;
  createStockBatch: Op<[batch: Body]>;
  // history, reports and analytics
  getBookingHistory: Op<[]>;
  archiveBooking: Op<[booking: Body]>;
  archiveExpiredBookings: Op<[]>;
  archivePaidBookings: Op<[ids: string[]]>;
  getReportsStats: Op<[period: string, startDate?: string, endDate?: string]>;
  getReportsHistory: Op<[period: string, startDate?: string, endDate?: string]>;
  getAnalyticsUsage: Op<[timeRange: string]>;
  // maintenance and predictions
  updateDeviceMaintenanceStatus: Op<
    [category: string, seatName: string, status: unknown, notes?: unknown]
  >;
  reportDeviceIssue: Op<[category: string, seatName: string, issueType: unknown]>;
  getMaintenancePredictions: Op<[]>;
  getTrafficPredictions: Op<[]>;
  // profile, website content, expenses and settings
  getGamingCenterInfo: Op<[]>;
  updateGamingCenterInfo: Op<[profile: Body]>;
  getAllGalleryImages: Op<[]>;
  createGalleryImage: Op<[image: Body]>;
  updateGalleryImage: Op<[id: string, patch: Body]>;
  deleteGalleryImage: Op<[id: string]>;
  getAllFacilities: Op<[]>;
  createFacility: Op<[facility: Body]>;
  updateFacility: Op<[id: string, patch: Body]>;
  deleteFacility: Op<[id: string]>;
  getAllGames: Op<[]>;
  createGame: Op<[game: Body]>;
  updateGame: Op<[id: string, patch: Body]>;
  deleteGame: Op<[id: string]>;
  getAllExpenses: Op<[]>;
  createExpense: Op<[expense: Body]>;
  updateExpense: Op<[id: string, patch: Body]>;
  deleteExpense: Op<[id: string]>;
  getStaffVisibilitySettings: Op<[]>;
  updateStaffVisibilitySettings: Op<[settings: Body]>;
  getAppSettings: Op<[]>;
  updateAppSettings: Op<[settings: Body]>;
}

export type RouteStorageName = keyof RouteStorage;

// Every operation a route calls must exist on the storage object under that
// name: a missing one makes this line fail to compile, naming it.
const everyRouteOperationExists: Exclude<RouteStorageName, keyof typeof storage> extends never
  ? true
  : Exclude<RouteStorageName, keyof typeof storage> = true;
void everyRouteOperationExists;

const realStorage = storage as unknown as Partial<RouteStorage>;
let current: Partial<RouteStorage> = realStorage;

/**
 * The storage operation of that name. Fails clearly when the storage object
 * does not offer it, rather than with a bare "is not a function".
 */
export function storageOp<K extends RouteStorageName>(name: K): RouteStorage[K] {
  const operation = current[name];
  if (typeof operation !== "function") {
    throw new Error(`Storage operation ${name} is not available`);
  }
  return operation.bind(current) as RouteStorage[K];
}

/** Test support: route every operation to `stand_in` until `restoreRouteStorage`. */
export function replaceRouteStorage(standIn: Partial<RouteStorage>): void {
  current = standIn;
}

export function restoreRouteStorage(): void {
  current = realStorage;
}
