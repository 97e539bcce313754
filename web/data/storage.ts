// The one storage object: every named data operation of the page. Each
// domain lives in its own file under storage/ and is spread in here.

import { activityLogStorage } from "./storage/activityLogs";
import { bookingStorage } from "./storage/bookings";
import { deviceStorage } from "./storage/devices";
import { happyHoursStorage } from "./storage/happyHours";
import { notificationStorage } from "./storage/notifications";
import { pricingStorage } from "./storage/pricing";
import { sessionGroupStorage } from "./storage/sessionGroups";
import { userStorage } from "./storage/users";

export const storage = {
  ...bookingStorage,
  ...sessionGroupStorage,
  ...deviceStorage,
  ...pricingStorage,
  ...happyHoursStorage,
  ...userStorage,
  ...activityLogStorage,
  ...notificationStorage,
};

export type Storage = typeof storage;
