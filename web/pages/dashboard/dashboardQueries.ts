// The dashboard's two lists, as the sidebar starts them ahead of the page's
// opening; the page reads them under the same keys with the same reads.

import type { QueryClient } from "@tanstack/react-query";
import { queryKeys } from "@/data/queryKeys";
import { loadBookings, loadDeviceConfigs } from "@/pages/bookings/bookingHelpers";

/** The bookings and the device categories; fresh cached ones are not read again. */
export function readDashboardAhead(client: QueryClient): void {
  void client.prefetchQuery({ queryKey: queryKeys.bookings, queryFn: loadBookings });
  void client.prefetchQuery({ queryKey: queryKeys.deviceConfigs, queryFn: loadDeviceConfigs });
}
