// The maintenance page's read, as the page asks for it and as the sidebar
// starts it ahead of its opening.

import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { queryKeys } from "@/data/queryKeys";
import { storage } from "@/data/storage";
import type { MaintenancePredictions } from "@/data/storage/predictions";

export const maintenanceQuery = queryOptions<MaintenancePredictions>({
  queryKey: queryKeys.maintenancePredictions,
  queryFn: () => storage.getMaintenancePredictions(),
});

export function readMaintenanceAhead(client: QueryClient): void {
  void client.prefetchQuery(maintenanceQuery);
}
