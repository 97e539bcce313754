// The query keys a kind of write marks stale, so that every page showing
// what the write changed follows at once instead of after the cache's 30 s.
// Pages hand these lists to their refresh after the write.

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

export const staleAfter = {
  /** Refresh List: paid, ended bookings move from the live list into the history. */
  archiving: [...dashboardBookingKeys, queryKeys.bookingHistory, ...takingsKeys],
  /** A full or split payment of live bookings. */
  payment: [...dashboardBookingKeys, ...takingsKeys],
  /** A live booking (or a group's) deleted. */
  bookingDeletion: [...dashboardBookingKeys, ...takingsKeys],
} as const satisfies Record<string, readonly QueryKey[]>;
