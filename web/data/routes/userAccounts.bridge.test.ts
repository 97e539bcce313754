// Account changes through the local API over the real SQL bridge: first-run
// setup stays done and an administrator always remains, also when two
// requests are in flight at once.
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { isSetupDone } from "@/app/startSequence";
import { apiRequest } from "../apiRequest";
import { AUTH_SESSION_KEY } from "../currentSession";
import { storage } from "../storage";
import { withDriverDatabase } from "../testing/driverDatabase";

const db = withDriverDatabase();
const items = new Map<string, string>();

function signIn(id: string): void {
  items.set(AUTH_SESSION_KEY, JSON.stringify({ id, username: id, role: "admin" }));
}

beforeAll(() => {
  vi.stubGlobal("localStorage", { getItem: (key: string) => items.get(key) ?? null });
  vi.spyOn(console, "info").mockImplementation(() => undefined);
});

afterAll(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

/** The accounts, as [id, role, setup flag]; the hash is never read here. */
async function arrange(...accounts: [string, "admin" | "staff", number][]): Promise<void> {
  await db.clear("users", "activity_logs");
  for (const [id, role, flag] of accounts) {
    await db.execute(
      "INSERT INTO users (id, username, password_hash, role, onboarding_completed) " +
        "VALUES ($1, $1, '$2b$10$notarealhash', $2, $3)",
      [id, role, flag],
    );
  }
}

async function accounts() {
  return db.select("SELECT id, username, role, onboarding_completed FROM users ORDER BY id");
}

describe("finished setup", () => {
  beforeEach(() => arrange(["owner", "admin", 1], ["partner", "admin", 0], ["ravi", "staff", 0]));

  it.each<[string, string, string, Record<string, unknown>]>([
    ["its own flag set to 0", "owner", "owner", { onboardingCompleted: 0 }],
    ["its own flag set to false", "owner", "owner", { onboardingCompleted: false }],
    ["its own flag cleared", "owner", "owner", { onboardingCompleted: null }],
    [
      "a new name with the flag at 0",
      "owner",
      "owner",
      { username: "boss", onboardingCompleted: 0 },
    ],
    [
      "the flag of an administrator who never ran setup",
      "partner",
      "partner",
      { onboardingCompleted: 0 },
    ],
    [
      "a staff account made administrator at 0",
      "owner",
      "ravi",
      { role: "admin", onboardingCompleted: 0 },
    ],
  ])("cannot be undone by %s", async (_label, actor, target, patch) => {
    const before = await accounts();
    signIn(actor);
    await expect(apiRequest("PATCH", `/api/users/${target}`, patch)).rejects.toThrow(
      "First-run setup is finished; an administrator cannot be marked as not set up.",
    );
    expect(await accounts()).toEqual(before);
    // The next start shows the sign-in page, never the setup wizard.
    expect(isSetupDone(await storage.getAllUsers())).toBe(true);
    expect(await db.select("SELECT * FROM activity_logs")).toEqual([]);
  });

  it("still takes a staff account's flag and the flag set to 1", async () => {
    signIn("owner");
    await apiRequest("PATCH", "/api/users/ravi", { onboardingCompleted: 0 });
    await apiRequest("PATCH", "/api/users/owner", { onboardingCompleted: 1 });
    await apiRequest("PATCH", "/api/users/owner", { username: "boss" });
    expect(await accounts()).toEqual([
      { id: "owner", username: "boss", role: "admin", onboarding_completed: 1 },
      { id: "partner", username: "partner", role: "admin", onboarding_completed: 0 },
      { id: "ravi", username: "ravi", role: "staff", onboarding_completed: 0 },
    ]);
  });

  it("leaves the setup wizard's own writes alone until setup is done", async () => {
    await arrange(["default-admin-id", "admin", 0]);
    // As the wizard saves: name, password and role first, the flag last.
    await storage.updateUser("default-admin-id", {
      username: "Owner",
      password: "Owner#2026",
      role: "admin",
    });
    await storage.updateUser("default-admin-id", { onboardingCompleted: 0 });
    expect(isSetupDone(await storage.getAllUsers())).toBe(false);
    await storage.updateUser("default-admin-id", { onboardingCompleted: 1 });
    expect(isSetupDone(await storage.getAllUsers())).toBe(true);
    expect(await storage.validatePassword("Owner", "Owner#2026")).toMatchObject({
      onboardingCompleted: 1,
    });
  });
});

describe("two administrators at once", () => {
  type Request = [method: string, body?: unknown];
  const stepDown: Request = ["PATCH", { role: "staff" }];
  const leave: Request = ["DELETE"];
  const refusal = {
    PATCH: "The last administrator cannot be given another role.",
    DELETE: "The last administrator account cannot be deleted.",
  } as Record<string, string>;

  it.each<[string, Request, Request]>([
    ["both step down", stepDown, stepDown],
    ["both leave", leave, leave],
    ["one steps down as the other leaves", stepDown, leave],
  ])("leave one administrator when %s", async (_label, first, second) => {
    for (let round = 0; round < 5; round += 1) {
      await arrange(["asha", "admin", 1], ["bala", "admin", 0], ["ravi", "staff", 0]);
      // Each request reads its session as it starts, so both are in flight
      // for their own administrator.
      signIn("asha");
      const fromAsha = apiRequest(first[0], "/api/users/asha", first[1]);
      signIn("bala");
      const fromBala = apiRequest(second[0], "/api/users/bala", second[1]);
      const outcomes = await Promise.allSettled([fromAsha, fromBala]);

      const refused = outcomes.flatMap((outcome, index) =>
        outcome.status === "rejected"
          ? [[(outcome.reason as Error).message, refusal[(index === 0 ? first : second)[0]]]]
          : [],
      );
      expect(refused, `round ${round}`).toHaveLength(1);
      const [message, expected] = refused[0] as [string, string];
      expect(message).toBe(expected);
      const admins = await db.select("SELECT id FROM users WHERE role = 'admin'");
      expect(admins, `round ${round}`).toHaveLength(1);
      expect(isSetupDone(await storage.getAllUsers())).toBe(true);
    }
  });
});
