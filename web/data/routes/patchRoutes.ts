// PATCH and PUT routes of the local API, in dispatch order. Every patch goes
// to storage, whose fixed field lists refuse keys that name no column.

import {
  exact,
  findRoute,
  parseRequest,
  pattern,
  prefix,
  segment,
  type Route,
  type RouteRequest,
} from "./routeTable";
import { storageOp, type RouteStorageName } from "./routeStorage";
import { objectBody } from "./requestBody";
import { changeBookingSeat } from "./seatChange";
import { checkUpdateUser } from "./userAccountGuard";
import { unhandledWrite } from "./unhandledWrite";

type UpdateName = {
  [K in RouteStorageName]: K extends `update${string}` ? K : never;
}[RouteStorageName];

/** "<resource>/<id>" served by the storage update of that name with the body as the patch. */
function updateById(resource: string, operation: UpdateName): Route {
  return prefix(`${resource}/`, (r: RouteRequest) => {
    const update = storageOp(operation) as (id: string, patch: object) => Promise<unknown>;
    return update(segment(r, 1), objectBody(r.body));
  });
}

export const patchRoutes: readonly Route[] = [
  pattern("bookings/:id/change-seat", (r) =>
    changeBookingSeat(segment(r, 1), objectBody(r.body).newSeatName),
  ),
  updateById("bookings", "updateBooking"),
  updateById("device-config", "updateDeviceConfig"),
  updateById("pricing-config", "updatePricingConfig"),
  updateById("food", "updateFoodItem"),
  updateById("food-items", "updateFoodItem"),
  updateById("expenses", "updateExpense"),
  prefix("users/", async (r) => {
    const id = segment(r, 1);
    const patch = objectBody(r.body);
    await checkUpdateUser(id, patch);
    return storageOp("updateUser")(id, patch);
  }),
  pattern("notifications/:id/read", async (r) => {
    await storageOp("markNotificationAsRead")(segment(r, 1));
    return { success: true };
  }),
  updateById("happy-hours-config", "updateHappyHoursConfig"),
  updateById("happy-hours-pricing", "updateHappyHoursPricing"),
  exact("gaming-center-info", (r) => storageOp("updateGamingCenterInfo")(objectBody(r.body))),
  updateById("gallery-images", "updateGalleryImage"),
  updateById("facilities", "updateFacility"),
  updateById("games", "updateGame"),
  exact("staff-visibility", (r) => storageOp("updateStaffVisibilitySettings")(objectBody(r.body))),
  exact("app-settings", (r) => storageOp("updateAppSettings")(objectBody(r.body))),
  pattern("maintenance/:category/:seat/status", (r) => {
    const body = objectBody(r.body);
    return storageOp("updateDeviceMaintenanceStatus")(
      segment(r, 1),
      segment(r, 2),
      body.status,
      body.notes,
    );
  }),
];

/** Serves a PATCH or PUT of a local API path (without "/api/"); an unserved path fails. */
export async function handlePatchRequest(path: string, body?: unknown): Promise<unknown> {
  const request = parseRequest(path, body);
  const found = findRoute(patchRoutes, request);
  if (!found) return unhandledWrite("PATCH", path);
  return found.serve(request);
}
