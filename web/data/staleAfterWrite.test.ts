import { QueryClient } from "@tanstack/react-query";
import { describe, expect, it } from "vitest";
import { queryKeys, type QueryKey } from "./queryKeys";
import { markStale, staleAfter } from "./staleAfterWrite";

// The lists match the entries the pages really keep: keys with a page's own
// parameters, and the analytics usage whose key is a single text.
const takings: QueryKey[] = [
  queryKeys.reportsStats("daily", "", "", ""),
  queryKeys.reportsStats("weekly", "2026-12-14", "2026-12-20", ""),
  queryKeys.reportsHistory("monthly", "", "", "2026-02"),
  queryKeys.retentionMetrics("monthly", 6),
  queryKeys.analyticsUsage("today"),
  queryKeys.analyticsUsage("all"),
  queryKeys.trafficPredictions,
  queryKeys.maintenancePredictions,
];
const live: QueryKey[] = [queryKeys.bookings, queryKeys.apiBookings];
const stock: QueryKey[] = [
  queryKeys.foodItems,
  queryKeys.foodItemsInventory,
  queryKeys.foodItemsExpiring,
];
const configuration: QueryKey[] = [
  queryKeys.deviceConfig,
  queryKeys.deviceConfigs,
  queryKeys.pricingConfig,
  queryKeys.happyHoursConfig,
  queryKeys.happyHoursPricing,
];
const untouched: QueryKey[] = [
  queryKeys.expenses,
  queryKeys.food,
  queryKeys.availableSeats,
  queryKeys.activityLogs,
  ...stock,
  ...configuration,
];

describe("keys marked stale after a write", () => {
  it.each<[keyof typeof staleAfter, QueryKey[]]>([
    ["archiving", [...live, queryKeys.bookingHistory, ...takings]],
    ["payment", [...live, ...takings]],
    ["bookingDeletion", [...live, ...takings]],
    ["bookingWrite", live],
    ["bookingCreation", [...live, queryKeys.availableSeats]],
    ["foodOrder", [queryKeys.bookings, ...stock, queryKeys.food]],
    ["foodOrStock", [...stock, queryKeys.food]],
    ["expenseWrite", [queryKeys.expenses]],
    ["settingsSave", configuration],
    ["categoryAdd", configuration.filter((key) => key !== queryKeys.deviceConfig)],
  ])("%s", async (write, stale) => {
    const client = new QueryClient({ defaultOptions: { queries: { staleTime: 30_000 } } });
    const all = [...new Set([...stale, queryKeys.bookingHistory, ...untouched])];
    for (const key of all) client.setQueryData(key, []);
    await markStale(client, staleAfter[write]);
    const invalidated = all.filter((key) => client.getQueryState(key)?.isInvalidated);
    expect(new Set(invalidated)).toEqual(new Set(stale));
  });
});
