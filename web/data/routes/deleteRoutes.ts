// DELETE routes of the local API, in dispatch order; each answers
// {success: true} once its operation is done.

import { findRoute, parseRequest, prefix, segment, type Route } from "./routeTable";
import { storageOp, type RouteStorageName } from "./routeStorage";
import { checkDeleteUser } from "./userAccountGuard";
import { unhandledWrite } from "./unhandledWrite";

type DeleteName = {
  [K in RouteStorageName]: K extends `delete${string}` ? K : never;
}[RouteStorageName];

/** "<resource>/<segment>": the second segment, decoded, goes to the storage delete. */
function deleteBy(resource: string, operation: DeleteName): Route {
  return prefix(`${resource}/`, async (r) => {
    const remove = storageOp(operation) as (key: string) => Promise<unknown>;
    await remove(segment(r, 1));
    return { success: true };
  });
}

export const deleteRoutes: readonly Route[] = [
  deleteBy("bookings", "deleteBooking"),
  // The segment is the category's name, not an id.
  deleteBy("device-config", "deleteDeviceConfig"),
  deleteBy("pricing-config", "deletePricingConfig"),
  deleteBy("food", "deleteFoodItem"),
  deleteBy("food-items", "deleteFoodItem"),
  deleteBy("expenses", "deleteExpense"),
  prefix("users/", async (r) => {
    const id = segment(r, 1);
    await checkDeleteUser(id);
    await storageOp("deleteUser")(id);
    return { success: true };
  }),
  deleteBy("session-groups", "deleteSessionGroup"),
  deleteBy("notifications", "deleteNotification"),
  deleteBy("happy-hours-config", "deleteHappyHoursConfig"),
  deleteBy("happy-hours-pricing", "deleteHappyHoursPricing"),
  deleteBy("gallery-images", "deleteGalleryImage"),
  deleteBy("facilities", "deleteFacility"),
  deleteBy("games", "deleteGame"),
];

/** Serves a DELETE of a local API path (without "/api/"); an unserved path fails. */
export async function handleDeleteRequest(path: string): Promise<unknown> {
  const request = parseRequest(path);
  const found = findRoute(deleteRoutes, request);
  if (!found) return unhandledWrite("DELETE", path);
  return found.serve(request);
}
