import { isDesktopShell } from "@/data/desktopShell";
import { storage } from "@/data/storage";
import { toast } from "@/ui/use-toast";
import { startListingSync } from "@/sync/listingSync";
import { initOfflineAuth, restoreSession } from "./auth/auth";
import { clearSession } from "./auth/session";
import type { StartDependencies } from "./startSequence";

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
