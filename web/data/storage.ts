// The one storage object: every named data operation of the page. Each
// domain lives in its own file under storage/. The ones that every start and
// every sign-in call (users, the activity log, the one-time stock
// correction) come with the page; all the others (laterStorage.ts) load
// together on the first call of any of their operations, so the sign-in page
// starts without them. Callers see one object of plain asynchronous
// operations.

import type { laterStorage } from "./laterStorage";
import { loadOnFirstCall } from "./loadOnFirstCall";
import { activityLogStorage } from "./storage/activityLogs";
import { reconciliationStorage } from "./storage/reconciliation";
import { userStorage } from "./storage/users";

/** The operations that come with the page. */
export const startStorage = { ...userStorage, ...activityLogStorage, ...reconciliationStorage };

const domains = loadOnFirstCall<typeof startStorage, typeof laterStorage>(startStorage, () =>
  import("./laterStorage").then((module) => module.laterStorage),
);

export const storage = domains.operations;

export type Storage = typeof storage;

/** Loads the code of every domain now (after sign-in, or a second after the sign-in page has drawn). */
export const preloadStorage = (): Promise<void> => domains.load();
