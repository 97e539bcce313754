import bcrypt from "bcryptjs";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { openDriverDatabase } from "@/data/testing/driverDatabase";
import { installBrowserGlobals } from "../testing/browserGlobals";
import {
  AUTH_USER_UPDATED_EVENT,
  DATABASE_NOT_READY,
  INVALID_CREDENTIALS,
  WEB_ADMIN_SESSION,
  generateRandomPassword,
  initOfflineAuth,
  login,
  logout,
  restoreSession,
  updateSessionUsername,
} from "./auth";
import { authBackend, type AuthBackend } from "./authBackend";
import { authSessionKey, readSession, writeSession, type AuthSession } from "./session";

// Sign-in and the session rules, over the real SQL bridge (the host's test
// driver) with the page's own storage operations.

installBrowserGlobals();
let db: Awaited<ReturnType<typeof openDriverDatabase>>;
beforeAll(async () => {
  db = await openDriverDatabase();
});
afterAll(() => db.close());
const PASSWORD = "Counter#42";

async function seedAccount(
  username: string,
  role: "admin" | "staff",
  onboarded = 1,
): Promise<string> {
  const id = `id-${username.trim()}-${role}`;
  await db.execute(
    "INSERT INTO users (id, username, password_hash, role, onboarding_completed, created_at, updated_at) VALUES ($1, $2, $3, $4, $5, $6, $6)",
    [id, username, bcrypt.hashSync(PASSWORD, 4), role, onboarded, new Date().toISOString()],
  );
  return id;
}

const authEntries = () =>
  db.select(
    "SELECT user_id, username, user_role, action, entity_type, entity_id, details FROM activity_logs WHERE entity_type = 'authentication' ORDER BY created_at",
  );

const browserBackend: AuthBackend = { ...authBackend, isDesktop: () => false };

beforeEach(async () => {
  localStorage.clear();
  await db.clear("activity_logs", "users");
  vi.spyOn(console, "info").mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe("login in the desktop host", () => {
  it("signs in with the exact user name, stores the session and writes one login entry", async () => {
    const id = await seedAccount("ravi", "staff", 0);
    const result = await login("ravi", PASSWORD);
    const expected: AuthSession = {
      id,
      username: "ravi",
      role: "staff",
      onboardingCompleted: 0,
      profileImageUrl: null,
      twoStepComplete: true,
    };
    expect(result).toEqual({ success: true, user: expected });
    expect(readSession()).toEqual(expected);
    expect(await authEntries()).toEqual([
      {
        user_id: id,
        username: "ravi",
        user_role: "staff",
        action: "login",
        entity_type: "authentication",
        entity_id: id,
        details: "User logged in",
      },
    ]);
  });

  it.each([
    ["a name in another letter case", "Admin", PASSWORD],
    ["a trailing space", "admin ", PASSWORD],
    ["a wrong password", "admin", "counter#42"],
    ["an unknown name", "nobody", PASSWORD],
  ])("refuses %s with the same message, storing nothing", async (_name, username, password) => {
    await seedAccount("admin", "admin");
    expect(await login(username, password)).toEqual({ success: false, error: INVALID_CREDENTIALS });
    expect(localStorage.getItem(authSessionKey)).toBeNull();
    expect(await authEntries()).toEqual([]);
  });

  it("accepts a stored name with a trailing space only when typed with it", async () => {
    await seedAccount("desk ", "staff");
    expect((await login("desk", PASSWORD)).success).toBe(false);
    expect((await login("desk ", PASSWORD)).success).toBe(true);
  });

  it("reports a database that cannot be opened, without an entry", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const broken: AuthBackend = {
      ...authBackend,
      openDatabase: () => Promise.reject(new Error("Plugin import timeout after 5 seconds")),
    };
    expect(await login("admin", PASSWORD, broken)).toEqual({
      success: false,
      error: DATABASE_NOT_READY,
    });
  });

  it("signs in even when the activity entry cannot be written", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    await seedAccount("admin", "admin");
    const noLog: AuthBackend = {
      ...authBackend,
      createActivityLog: () => Promise.reject(new Error("disk full")),
    };
    expect((await login("admin", PASSWORD, noLog)).success).toBe(true);
    expect(readSession()?.username).toBe("admin");
  });
});

describe("logout", () => {
  it("writes one logout entry for the stored user and clears the session", async () => {
    const id = await seedAccount("admin", "admin");
    await login("admin", PASSWORD);
    await expect(logout()).resolves.toBe(true);
    expect(localStorage.getItem(authSessionKey)).toBeNull();
    const entries = await authEntries();
    expect(entries.map((e) => [e.action, e.details, e.user_id])).toEqual([
      ["login", "User logged in", id],
      ["logout", "User logged out", id],
    ]);
  });

  it("without a stored session writes nothing and still succeeds", async () => {
    await expect(logout()).resolves.toBe(true);
    expect(await authEntries()).toEqual([]);
  });
});

describe("restoreSession", () => {
  it("re-reads the account: the current name and role replace the stored ones", async () => {
    const id = await seedAccount("owner", "admin");
    writeSession({ ...WEB_ADMIN_SESSION, id, username: "old-name", role: "admin" });
    await db.execute("UPDATE users SET role = 'staff', username = 'owner2' WHERE id = $1", [id]);
    const restored = await restoreSession();
    expect(restored).toMatchObject({
      id,
      username: "owner2",
      role: "staff",
      twoStepComplete: true,
    });
    expect(readSession()).toEqual(restored);
  });

  it("clears a session whose account was deleted", async () => {
    writeSession({ ...WEB_ADMIN_SESSION, id: "deleted-user" });
    expect(await restoreSession()).toBeNull();
    expect(localStorage.getItem(authSessionKey)).toBeNull();
  });

  it("clears the session when the account cannot be read", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const id = await seedAccount("admin", "admin");
    writeSession({ ...WEB_ADMIN_SESSION, id });
    const failing: AuthBackend = {
      ...authBackend,
      getUserById: () => Promise.reject(new Error("database is locked")),
    };
    expect(await restoreSession(failing)).toBeNull();
    expect(localStorage.getItem(authSessionKey)).toBeNull();
  });

  it.each([
    ["nothing stored", null],
    ["text that does not parse", "{not json"],
    ["a JSON list", "[1,2]"],
  ])("gives null for %s", async (_name, text) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    if (text !== null) localStorage.setItem(authSessionKey, text);
    expect(await restoreSession()).toBeNull();
  });

  it("in a plain browser returns the record as stored, without asking the database", async () => {
    const stored = {
      ...WEB_ADMIN_SESSION,
      id: "no-such-user",
      username: "kiran",
      role: "staff" as const,
    };
    writeSession({ ...stored, twoStepComplete: false as unknown as true });
    expect(await restoreSession(browserBackend)).toEqual(stored);
  });
});

describe("updateSessionUsername", () => {
  it("rewrites the stored name and tells the root", async () => {
    writeSession({ ...WEB_ADMIN_SESSION, id: "u1" });
    const seen: unknown[] = [];
    const listener = (event: Event) => seen.push((event as CustomEvent).detail);
    window.addEventListener(AUTH_USER_UPDATED_EVENT, listener);
    const updated = updateSessionUsername("boss");
    window.removeEventListener(AUTH_USER_UPDATED_EVENT, listener);
    expect(updated).toEqual({ ...WEB_ADMIN_SESSION, id: "u1", username: "boss" });
    expect(seen).toEqual([updated]);
    expect(readSession()).toEqual(updated);
  });

  it("does nothing without a stored session", () => {
    const listener = vi.fn();
    window.addEventListener(AUTH_USER_UPDATED_EVENT, listener);
    expect(updateSessionUsername("boss")).toBeNull();
    window.removeEventListener(AUTH_USER_UPDATED_EVENT, listener);
    expect(listener).not.toHaveBeenCalled();
  });
});

describe("browser fallback sign-in", () => {
  it("is off when no password is configured", async () => {
    for (const password of ["", "admin", "password"]) {
      expect(await login("admin", password, browserBackend, undefined)).toEqual({
        success: false,
        error: INVALID_CREDENTIALS,
      });
    }
  });

  it("accepts only the user name admin with the configured password", async () => {
    expect((await login("Admin", "Wk7#pQ2z", browserBackend, "Wk7#pQ2z")).success).toBe(false);
    expect((await login("admin", "wrong", browserBackend, "Wk7#pQ2z")).success).toBe(false);
    expect(await login("admin", "Wk7#pQ2z", browserBackend, "Wk7#pQ2z")).toEqual({
      success: true,
      user: WEB_ADMIN_SESSION,
    });
    expect(readSession()).toEqual(WEB_ADMIN_SESSION);
  });
});

describe("initOfflineAuth", () => {
  it("creates exactly one admin whose password nobody knows on an empty users table", async () => {
    await expect(initOfflineAuth()).resolves.toBe(true);
    const rows = await db.select(
      "SELECT username, role, onboarding_completed, password_hash FROM users",
    );
    expect(rows).toHaveLength(1);
    expect(rows[0]).toMatchObject({ username: "admin", role: "admin", onboarding_completed: 0 });
    const hash = String(rows[0]?.password_hash);
    expect(hash).toMatch(/^\$2[aby]\$10\$/);
    for (const guess of ["", "admin", "password", "admin123"]) {
      expect(bcrypt.compareSync(guess, hash)).toBe(false);
    }
    await expect(initOfflineAuth()).resolves.toBe(true);
    expect(await db.select("SELECT id FROM users")).toHaveLength(1);
  });

  it("never writes the placeholder password anywhere readable", async () => {
    const logged: string[] = [];
    for (const level of ["log", "info", "warn", "error"] as const) {
      vi.spyOn(console, level).mockImplementation((...args: unknown[]) => {
        logged.push(args.map(String).join(" "));
      });
    }
    await initOfflineAuth();
    const text = logged.join("\n") + JSON.stringify({ ...localStorage });
    expect(text).not.toMatch(/[0-9a-f]{48}/);
  });

  it("leaves an existing administrator alone", async () => {
    await seedAccount("admin", "admin");
    await initOfflineAuth();
    expect(await db.select("SELECT username FROM users")).toEqual([{ username: "admin" }]);
  });

  it("gives up after its time limit", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const slow: AuthBackend = { ...authBackend, openDatabase: () => new Promise(() => {}) };
    await expect(initOfflineAuth(slow, 20)).resolves.toBe(false);
  });

  it("is false outside the desktop host", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    await expect(initOfflineAuth(browserBackend)).resolves.toBe(false);
  });
});

describe("generateRandomPassword", () => {
  it("gives 48 lower-case hexadecimal digits, different each time", () => {
    const a = generateRandomPassword();
    const b = generateRandomPassword();
    expect(a).toMatch(/^[0-9a-f]{48}$/);
    expect(b).not.toBe(a);
  });
});
