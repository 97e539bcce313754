// The page's start sequence: in the desktop host it opens the database,
// seeds the first-run administrator, starts the listing push, reconciles past
// food sales once and checks whether first-run setup is done; in every host
// it then restores the saved session. Page script thread only.

import type { AuthSession } from "./auth/session";

export type StartOutcome =
  { kind: "setup-wizard" } | { kind: "session"; session: AuthSession | null };

export interface ReconciliationOutcome {
  applied?: boolean;
  totalSoldUnits?: number;
  totalDeductedUnits?: number;
  unaccountedUnits?: number;
  totalFoodRevenue?: number | null;
}

export interface StartDependencies {
  isDesktop: () => boolean;
  initOfflineAuth: () => Promise<boolean>;
  startListingSync: () => void;
  reconcileFoodStock: () => Promise<ReconciliationOutcome>;
  getAllUsers: () => Promise<
    Array<{ role: string; onboardingCompleted: number | null | undefined }>
  >;
  restoreSession: () => Promise<AuthSession | null>;
  clearSession: () => void;
  toast: (fields: {
    title: string;
    description: string;
    variant?: "default" | "destructive";
  }) => void;
}

function formatRupees(value: number | null | undefined): string {
  const amount = typeof value === "number" && Number.isFinite(value) ? value : 0;
  return amount.toFixed(2);
}

async function reconcile(deps: StartDependencies): Promise<void> {
  try {
    const result = await deps.reconcileFoodStock();
    if (result.applied === true && (result.totalSoldUnits ?? 0) > 0) {
      deps.toast({
        title: "Past food sales reconciled",
        description:
          `Adjusted ${result.totalDeductedUnits ?? 0} trackable units from saved orders. ` +
          `Recorded food sales: ₹${formatRupees(result.totalFoodRevenue)}. ` +
          "Check History and Reports to verify.",
      });
      if ((result.unaccountedUnits ?? 0) > 0) {
        console.warn(
          "Some historical food units exceeded available stock and were clamped at zero:",
          result,
        );
      }
    }
  } catch (error) {
    console.error("Legacy food stock reconciliation failed:", error);
    deps.toast({
      title: "Past food sales need attention",
      description:
        "The one-time stock reconciliation could not finish. Your saved bookings remain intact; restart the app to retry.",
      variant: "destructive",
    });
  }
}

/**
 * Whether first-run setup is done: some administrator has finished it (with
 * no administrator at all, the first user decides). The wizard sets the
 * administrator password, so it must never run again once anyone finished it.
 */
export function isSetupDone(
  users: ReadonlyArray<{ role: string; onboardingCompleted: unknown }>,
): boolean {
  const admins = users.filter((user) => user.role === "admin");
  const deciders = admins.length > 0 ? admins : users.slice(0, 1);
  return deciders.some((user) => user.onboardingCompleted === 1);
}

export async function runStartSequence(deps: StartDependencies): Promise<StartOutcome> {
  if (deps.isDesktop()) {
    console.info("Running inside the Korvinel desktop host");
    let ready = false;
    try {
      ready = await deps.initOfflineAuth();
      if (!ready)
        console.error("Database initialization failed; still checking the first-run state");
    } catch (error) {
      console.error("Database initialization failed:", error);
    }
    try {
      deps.startListingSync();
    } catch (error) {
      console.error("Could not start the listing push:", error);
    }
    if (ready) await reconcile(deps);

    try {
      const users = await deps.getAllUsers();
      const done = isSetupDone(users);
      console.info("First-run check:", { users: users.length, setupDone: done });
      if (!done) {
        // A session stored against an earlier database must never open a new one.
        deps.clearSession();
        return { kind: "setup-wizard" };
      }
    } catch (error) {
      console.error("Could not read first-run state:", error);
      deps.toast({
        title: "Could not open the local database",
        description:
          "Setup state is unknown, so the login screen is showing. Restart the app; if this repeats, the local data file may be damaged.",
      });
    }
  }
  const session = await deps.restoreSession();
  return { kind: "session", session: session && session.id ? session : null };
}
