// The analytics page's reads, as the page asks for them and as the sidebar
// starts them ahead of its opening.

import type { QueryClient } from "@tanstack/react-query";
import { queryKeys } from "@/data/queryKeys";
import type { AnalyticsTimeRange } from "@/data/storage/analyticsUsage";

/** The time range the page opens on. */
export const FIRST_RANGE: AnalyticsTimeRange = "today";

/** The traffic prediction is read only for today's range. */
export const readsPrediction = (range: AnalyticsTimeRange) => range === "today";

/** The reads the page's first screen waits for; fresh cached ones are not made again. */
export function readAnalyticsAhead(client: QueryClient): void {
  void client.prefetchQuery({ queryKey: queryKeys.analyticsUsage(FIRST_RANGE) });
  if (readsPrediction(FIRST_RANGE))
    void client.prefetchQuery({ queryKey: queryKeys.trafficPredictions });
}
