// The storage domains that neither the start nor signing in calls, as one
// object: they come in one piece, loaded by storage.ts on the first call of
// any of them (or ahead, a second after the sign-in page has drawn).

import { analyticsStorage } from "./storage/analytics";
import { archivingStorage } from "./storage/archiving";
import { bookingStorage } from "./storage/bookings";
import { facilityStorage } from "./storage/contentFacilities";
import { gameStorage } from "./storage/contentGames";
import { deviceStorage } from "./storage/devices";
import { directorySyncStorage } from "./storage/directorySync";
import { expenseStorage } from "./storage/expenses";
import { foodStorage } from "./storage/food";
import { galleryStorage } from "./storage/gallery";
import { happyHoursStorage } from "./storage/happyHours";
import { historyStorage } from "./storage/history";
import { inventoryStorage } from "./storage/inventory";
import { maintenanceStorage } from "./storage/maintenance";
import { notificationStorage } from "./storage/notifications";
import { predictionsStorage } from "./storage/predictions";
import { pricingStorage } from "./storage/pricing";
import { profileStorage } from "./storage/profile";
import { reportsStorage } from "./storage/reports";
import { retentionStorage } from "./storage/retention";
import { sessionGroupStorage } from "./storage/sessionGroups";
import { settingsStorage } from "./storage/settings";
import { settingsSaveStorage } from "./storage/settingsSave";
import { stockStorage } from "./storage/stock";
import { stockBatchStorage } from "./storage/stockBatches";

export const laterStorage = {
  ...bookingStorage,
  ...sessionGroupStorage,
  ...deviceStorage,
  ...pricingStorage,
  ...happyHoursStorage,
  ...notificationStorage,
  ...foodStorage,
  ...stockStorage,
  ...inventoryStorage,
  ...stockBatchStorage,
  ...historyStorage,
  ...archivingStorage,
  ...reportsStorage,
  ...retentionStorage,
  ...analyticsStorage,
  ...maintenanceStorage,
  ...predictionsStorage,
  ...profileStorage,
  ...galleryStorage,
  ...facilityStorage,
  ...gameStorage,
  ...expenseStorage,
  ...settingsStorage,
  ...settingsSaveStorage,
  ...directorySyncStorage,
};
