// The booking history page's two reads, as the page asks for them and as
// the sidebar starts the one the page opens on ahead of its opening.

import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { keepEqualData } from "@/data/keepEqualData";
import { queryKeys } from "@/data/queryKeys";
import { storage } from "@/data/storage";

/**
 * Customer groups read ahead of the rest: more than the tallest screen shows
 * closed, with the groups drawn beyond its edges.
 */
export const OPENING_GROUPS = 40;

/** The counts and the first groups, until the whole history is read. */
export const historyOpeningQuery = queryOptions({
  queryKey: queryKeys.bookingHistoryOpening,
  queryFn: () => storage.getBookingHistoryOpening(OPENING_GROUPS),
});

export const wholeHistoryQuery = queryOptions({
  queryKey: queryKeys.bookingHistory,
  queryFn: () => storage.getBookingHistory(),
  structuralSharing: keepEqualData,
});

/** Whether the whole history is in the cache, which the page then opens on. */
export const holdsWholeHistory = (client: QueryClient) =>
  client.getQueryData(queryKeys.bookingHistory) !== undefined;

export function readHistoryAhead(client: QueryClient): void {
  if (holdsWholeHistory(client)) void client.prefetchQuery(wholeHistoryQuery);
  else void client.prefetchQuery(historyOpeningQuery);
}
