// The reports page's two reads for a period, as the page asks for them and
// as the sidebar starts them ahead of its opening.

import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { queryKeys } from "@/data/queryKeys";
import { storage } from "@/data/storage";
import { reportParameters, type ReportPeriod } from "./reportPeriod";

export function reportsStatsQuery(
  period: ReportPeriod,
  startDate: string,
  endDate: string,
  month: string,
) {
  const params = reportParameters(period, startDate, endDate, month);
  // The browser stub answers the same storage operations outside the desktop host.
  return queryOptions({
    queryKey: queryKeys.reportsStats(period, startDate, endDate, month),
    queryFn: () => storage.getReportsStats(params.period, params.startDate, params.endDate),
  });
}

export function reportsHistoryQuery(
  period: ReportPeriod,
  startDate: string,
  endDate: string,
  month: string,
) {
  const params = reportParameters(period, startDate, endDate, month);
  return queryOptions({
    queryKey: queryKeys.reportsHistory(period, startDate, endDate, month),
    queryFn: () => storage.getReportsHistory(params.period, params.startDate, params.endDate),
  });
}

/** Today's figures and transactions, which the page opens on. */
export function readReportsAhead(client: QueryClient): void {
  void client.prefetchQuery(reportsStatsQuery("daily", "", "", ""));
  void client.prefetchQuery(reportsHistoryQuery("daily", "", "", ""));
}
