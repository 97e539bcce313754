import { describe, expect, it, vi } from "vitest";
import type { AuthSession } from "./auth/session";
import { isSetupDone, runStartSequence, type StartDependencies } from "./startSequence";

const session: AuthSession = {
  id: "u1",
  username: "admin",
  role: "admin",
  onboardingCompleted: 1,
  profileImageUrl: null,
  twoStepComplete: true,
};

function deps(overrides: Partial<StartDependencies> = {}) {
  const calls: string[] = [];
  const toasts: Array<{ title: string; description: string; variant?: string }> = [];
  const base: StartDependencies = {
    isDesktop: () => true,
    initOfflineAuth: async () => {
      calls.push("init");
      return true;
    },
    startListingSync: () => calls.push("listing"),
    reconcileFoodStock: async () => {
      calls.push("reconcile");
      return { applied: false };
    },
    getAllUsers: async () => {
      calls.push("users");
      return [{ role: "admin", onboardingCompleted: 1 }];
    },
    restoreSession: async () => {
      calls.push("restore");
      return session;
    },
    clearSession: () => calls.push("clear"),
    toast: (fields) => toasts.push(fields),
  };
  return { deps: { ...base, ...overrides }, calls, toasts };
}

describe("runStartSequence", () => {
  it("desktop, setup done: runs every step in order and restores the session", async () => {
    const { deps: d, calls } = deps();
    await expect(runStartSequence(d)).resolves.toEqual({ kind: "session", session });
    expect(calls).toEqual(["init", "listing", "reconcile", "users", "restore"]);
  });

  it("desktop, setup not done: chooses the wizard and clears any stored session", async () => {
    const { deps: d, calls } = deps({
      getAllUsers: async () => [{ role: "admin", onboardingCompleted: 0 }],
    });
    await expect(runStartSequence(d)).resolves.toEqual({ kind: "setup-wizard" });
    expect(calls).toContain("clear");
    expect(calls).not.toContain("restore");
  });

  it("database not opened: still starts the listing push, skips reconciliation, checks setup again", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const {
      deps: d,
      calls,
      toasts,
    } = deps({
      initOfflineAuth: async () => false,
      getAllUsers: async () => {
        throw new Error("database korvinel_pos.db not loaded");
      },
    });
    await expect(runStartSequence(d)).resolves.toEqual({ kind: "session", session });
    expect(calls).toEqual(["listing", "restore"]);
    expect(toasts).toEqual([
      expect.objectContaining({ title: "Could not open the local database" }),
    ]);
    expect(toasts[0]?.variant).toBeUndefined();
  });

  it("a throwing initialisation does not stop the sequence", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { deps: d, calls } = deps({
      initOfflineAuth: async () => {
        throw new Error("boom");
      },
    });
    await expect(runStartSequence(d)).resolves.toMatchObject({ kind: "session" });
    expect(calls).toEqual(["listing", "users", "restore"]);
  });

  it("browser: only restores the session", async () => {
    const { deps: d, calls } = deps({ isDesktop: () => false });
    await runStartSequence(d);
    expect(calls).toEqual(["restore"]);
  });

  it("a restored record without an id counts as no session", async () => {
    const { deps: d } = deps({
      isDesktop: () => false,
      restoreSession: async () => ({ ...session, id: "" }),
    });
    await expect(runStartSequence(d)).resolves.toEqual({ kind: "session", session: null });
  });

  it.each([
    [
      "applied with sales",
      {
        applied: true,
        totalSoldUnits: 5,
        totalDeductedUnits: 4,
        totalFoodRevenue: 250,
        unaccountedUnits: 0,
      },
      "Adjusted 4 trackable units from saved orders. Recorded food sales: ₹250.00. Check History and Reports to verify.",
    ],
    [
      "applied without a revenue figure",
      { applied: true, totalSoldUnits: 2, totalDeductedUnits: 2, totalFoodRevenue: null },
      "Adjusted 2 trackable units from saved orders. Recorded food sales: ₹0.00. Check History and Reports to verify.",
    ],
  ])("reconciliation %s reports it", async (_name, result, description) => {
    const { deps: d, toasts } = deps({ reconcileFoodStock: async () => result });
    await runStartSequence(d);
    expect(toasts).toEqual([{ title: "Past food sales reconciled", description }]);
  });

  it.each([
    ["not applied", { applied: false, totalSoldUnits: 5 }],
    ["applied with nothing sold", { applied: true, totalSoldUnits: 0 }],
  ])("reconciliation %s stays quiet", async (_name, result) => {
    const { deps: d, toasts } = deps({ reconcileFoodStock: async () => result });
    await runStartSequence(d);
    expect(toasts).toEqual([]);
  });

  it("a failed reconciliation shows the destructive toast and the sequence goes on", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const {
      deps: d,
      toasts,
      calls,
    } = deps({
      reconcileFoodStock: async () => {
        throw new Error("disk I/O error");
      },
    });
    await expect(runStartSequence(d)).resolves.toMatchObject({ kind: "session" });
    expect(toasts).toEqual([
      expect.objectContaining({ title: "Past food sales need attention", variant: "destructive" }),
    ]);
    expect(calls).toContain("restore");
  });
});

describe("isSetupDone", () => {
  it.each([
    ["no users", [], false],
    ["admin onboarded", [{ role: "admin", onboardingCompleted: 1 }], true],
    ["admin not onboarded", [{ role: "admin", onboardingCompleted: 0 }], false],
    [
      "the administrators decide, not the first user",
      [
        { role: "staff", onboardingCompleted: 1 },
        { role: "admin", onboardingCompleted: 0 },
      ],
      false,
    ],
    [
      "any administrator who finished setup counts",
      [
        { role: "admin", onboardingCompleted: 0 },
        { role: "admin", onboardingCompleted: 1 },
      ],
      true,
    ],
    ["no admin: the first user decides", [{ role: "staff", onboardingCompleted: 1 }], true],
    ["a flag of true is not exactly 1", [{ role: "admin", onboardingCompleted: true }], false],
  ])("%s", (_name, users, done) => {
    expect(isSetupDone(users)).toBe(done);
  });
});
