// Every query key the pages use, in one place. A key's first element names
// the data (mostly a local API path); later elements are the query's
// parameters. Refreshing a key touches every entry whose key begins with the
// same elements, compared element by element: ["/api/food-items"] does not
// touch ["/api/food-items/inventory"], and ["/api/bookings"] does not touch
// ["bookings"].

export type QueryKey = readonly unknown[];

export const queryKeys = {
  /** The dashboard's bookings (own query function). */
  bookings: ["bookings"],
  /** The dashboard's device configurations (own query function). */
  deviceConfigs: ["device-configs"],
  /** Bookings as the add-booking and seat-change dialogs read them. */
  apiBookings: ["/api/bookings"],
  availableSeats: ["/api/bookings/available-seats"],
  checkPromotions: (category: string, duration: string, persons: number) =>
    ["/api/bookings/check-promotions", category, duration, persons] as const,
  happyHoursActive: (category: string) => ["/api/happy-hours-active", category] as const,
  happyHoursActiveForTime: (category: string, slot: string) =>
    ["/api/happy-hours-active-for-time", category, slot] as const,

  deviceConfig: ["/api/device-config"],
  pricingConfig: ["/api/pricing-config"],
  happyHoursConfig: ["/api/happy-hours-config"],
  happyHoursPricing: ["/api/happy-hours-pricing"],

  foodItems: ["/api/food-items"],
  foodItemsInventory: ["/api/food-items/inventory"],
  foodItemsExpiring: ["/api/food-items/expiring"],
  /** The sidebar's and website editor's food list. */
  food: ["/api/food"],

  expenses: ["/api/expenses"],
  bookingHistory: ["/api/booking-history"],
  /**
   * The history page's first screen, read before the whole history; under
   * bookingHistory, so what marks the history stale marks it too.
   */
  bookingHistoryOpening: ["/api/booking-history", "opening"],
  activityLogs: ["/api/activity-logs"],
  notifications: ["/api/notifications"],

  /** Every period's entry of the reports' keys below, for refreshing them all. */
  reportsStatsAll: ["/api/reports/stats"],
  reportsHistoryAll: ["/api/reports/history"],
  retentionMetricsAll: ["/api/reports/retention-metrics"],
  reportsStats: (period: string, start: unknown, end: unknown, month: unknown) =>
    ["/api/reports/stats", period, start, end, month] as const,
  reportsHistory: (period: string, start: unknown, end: unknown, month: unknown) =>
    ["/api/reports/history", period, start, end, month] as const,
  retentionMetrics: (period: string, months: number) =>
    ["/api/reports/retention-metrics", period, months] as const,
  /** One text element, so the default query function passes the range as a parameter. */
  analyticsUsage: (range: string) =>
    [`/api/analytics/usage?timeRange=${encodeURIComponent(range)}`] as const,
  trafficPredictions: ["/api/ai/traffic/predictions"],
  maintenancePredictions: ["/api/ai/maintenance/predictions"],

  profile: ["/api/profile"],
  staff: ["/api/staff"],

  gamingCenterInfo: ["/api/gaming-center-info"],
  galleryImages: ["/api/gallery-images"],
  facilities: ["/api/facilities"],
  games: ["/api/games"],

  consumerCenterInfo: ["/api/consumer/center-info"],
  consumerAvailability: ["/api/consumer/availability"],
  consumerGallery: ["/api/consumer/gallery"],
  consumerFacilities: ["/api/consumer/facilities"],
  consumerGames: ["/api/consumer/games"],
  consumerPricing: ["/api/consumer/pricing"],
  consumerSeatAvailability: ["/api/consumer/seat-availability"],
  publicStatus: ["/api/public/status"],
} as const;

/**
 * The dashboard keys its bookings ["bookings"] while the dialogs read
 * ["/api/bookings"]; a write that changes bookings shown on the dashboard
 * refreshes both.
 */
export const dashboardBookingKeys: readonly QueryKey[] = [
  queryKeys.bookings,
  queryKeys.apiBookings,
];
