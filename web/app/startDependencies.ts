import { isDesktopShell } from "@/data/desktopShell";
import { storage as dataStorage } from "@/data/storage";
import { toast } from "@/ui/use-toast";
import { startListingSync } from "@/sync/listingSync";
import { initOfflineAuth, restoreSession } from "./auth/auth";
import { clearSession } from "./auth/session";
import type { ReconciliationOutcome, StartDependencies } from "./startSequence";

// TODO(shell): drop this view once these operations are part of storage's type.
const storage = dataStorage as unknown as {
  reconcileLegacyFoodOrderStock(): Promise<ReconciliationOutcome>;
  getAllUsers(): Promise<Array<{ role: string; onboardingCompleted: number }>>;
};

/** The start sequence wired to the real data service. */
export const startDependencies: StartDependencies = {
  isDesktop: isDesktopShell,
  initOfflineAuth: () => initOfflineAuth(),
  startListingSync,
  reconcileFoodStock: () => storage.reconcileLegacyFoodOrderStock(),
  getAllUsers: () => storage.getAllUsers(),
  restoreSession: () => restoreSession(),
  clearSession,
  toast,
};
