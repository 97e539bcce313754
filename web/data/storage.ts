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
import { analyticsStorage } from "./storage/analytics";
import { archivingStorage } from "./storage/archiving";
import { facilityStorage } from "./storage/contentFacilities";
import { gameStorage } from "./storage/contentGames";
import { directorySyncStorage } from "./storage/directorySync";
import { expenseStorage } from "./storage/expenses";
import { foodStorage } from "./storage/food";
import { galleryStorage } from "./storage/gallery";
import { historyStorage } from "./storage/history";
import { inventoryStorage } from "./storage/inventory";
import { maintenanceStorage } from "./storage/maintenance";
import { predictionsStorage } from "./storage/predictions";
import { profileStorage } from "./storage/profile";
import { reconciliationStorage } from "./storage/reconciliation";
import { reportsStorage } from "./storage/reports";
import { retentionStorage } from "./storage/retention";
import { settingsStorage } from "./storage/settings";
import { settingsSaveStorage } from "./storage/settingsSave";
import { stockStorage } from "./storage/stock";
import { stockBatchStorage } from "./storage/stockBatches";

export const storage = {
  ...bookingStorage,
  ...sessionGroupStorage,
  ...deviceStorage,
  ...pricingStorage,
  ...happyHoursStorage,
  ...userStorage,
  ...activityLogStorage,
  ...notificationStorage,
  ...foodStorage,
  ...stockStorage,
  ...inventoryStorage,
  ...stockBatchStorage,
  ...reconciliationStorage,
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

export type Storage = typeof storage;
