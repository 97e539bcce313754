import { beforeAll, describe, expect, it } from "vitest";
import { AUTH_SESSION_KEY } from "@/data/currentSession";
import { createE2ESession } from "../harness/e2e-session";
import {
  executeSql,
  seedAdministrator,
  seedUser,
  selectRows,
  type SeededUser,
} from "../harness/seed";
import {
  headerUserText,
  signIn,
  shownToasts,
  visibleTestId,
  waitForSignInPage,
} from "../harness/screens";

// Signing in on the desktop host against the users table: a café whose
// administrator finished setup, with one staff account beside it (so that
// deleting the administrator leaves setup done, and the start shows the
// sign-in page instead of the first-run wizard). The steps run in order and
// share the page.

const e2e = createE2ESession({ mode: "desktop" });
let admin: SeededUser;

beforeAll(async () => {
  admin = await seedAdministrator(e2e.driver);
  await seedUser(e2e.driver, { username: "counter", role: "staff" });
});

const storedSession = () => e2e.page.evaluate((key) => localStorage.getItem(key), AUTH_SESSION_KEY);

describe("sign-in on the desktop host", () => {
  it('shows the splash, then "Staff Login", after opening the database through the bridge', async () => {
    await e2e.goto("/");
    await e2e.page.getByTestId("img-splash-logo").waitFor();
    await waitForSignInPage(e2e.page);
    expect(await e2e.page.getByTestId("screen-splash").count()).toBe(0);
    const loads = e2e.bridge.calls.filter((c) => c.cmd === "plugin:sql|load");
    expect(loads.map((c) => [c.args.db, c.ok])).toEqual([["sqlite:korvinel_pos.db", true]]);
    // Setup is done, so the start sequence created no placeholder administrator.
    expect(await selectRows(e2e.driver, "SELECT username FROM users ORDER BY username")).toEqual([
      { username: "admin" },
      { username: "counter" },
    ]);
    // A sound start logs no errors (a missing storage operation would).
    expect(e2e.consoleErrors).toEqual([]);
  });

  it("refuses a wrong password and a user name that differs in case, and stays signed out", async () => {
    await signIn(e2e.page, admin.username, `${admin.password}x`);
    await expect
      .poll(() => shownToasts(e2e.page))
      .toContainEqual({
        title: "Login failed",
        description: "Invalid username or password. 2 attempts remaining.",
      });
    await signIn(e2e.page, "Admin", admin.password);
    await expect
      .poll(() => shownToasts(e2e.page))
      .toContainEqual({
        title: "Login failed",
        description: "Invalid username or password. 1 attempts remaining.",
      });
    expect(await storedSession()).toBeNull();
    expect(await visibleTestId(e2e.page, "text-user-info").count()).toBe(0);
    expect(await selectRows(e2e.driver, "SELECT action FROM activity_logs")).toEqual([]);
    // Wrong credentials are an answer, not a failure of the page.
    expect(e2e.consoleErrors).toEqual([]);
  });

  it('signs the seeded administrator in; the header shows "admin (admin)" and one login entry is written', async () => {
    await signIn(e2e.page, admin.username, admin.password);
    expect(await headerUserText(e2e.page)).toBe("admin (admin)");
    await expect
      .poll(() => shownToasts(e2e.page))
      .toContainEqual({ title: "Login successful", description: "Welcome admin (admin)" });
    expect(JSON.parse((await storedSession()) ?? "null")).toMatchObject({
      id: admin.id,
      username: "admin",
      role: "admin",
    });
    await expect
      .poll(() =>
        selectRows(e2e.driver, "SELECT user_id, action, entity_type, details FROM activity_logs"),
      )
      .toEqual([
        {
          user_id: admin.id,
          action: "login",
          entity_type: "authentication",
          details: "User logged in",
        },
      ]);
  });

  it("restores the session on reload without asking again", async () => {
    await e2e.page.reload();
    expect(await headerUserText(e2e.page)).toBe("admin (admin)");
    expect(await visibleTestId(e2e.page, "button-login").count()).toBe(0);
  });

  it("restores the session with the account's current name and role", async () => {
    await executeSql(
      e2e.driver,
      "UPDATE users SET username = 'owner', role = 'staff' WHERE id = $1",
      [admin.id],
    );
    await e2e.page.reload();
    expect(await headerUserText(e2e.page)).toBe("owner (staff)");
    expect(JSON.parse((await storedSession()) ?? "null")).toMatchObject({
      username: "owner",
      role: "staff",
    });
  });

  it("locks to the sign-in page, keeping the address, and writes one logout entry", async () => {
    await e2e.goto("/settings");
    await headerUserText(e2e.page);
    await visibleTestId(e2e.page, "button-lock").click();
    await waitForSignInPage(e2e.page);
    expect(new URL(e2e.page.url()).pathname).toBe("/settings");
    await expect
      .poll(() => shownToasts(e2e.page))
      .toContainEqual({ title: "Locked", description: "Please login again to continue" });
    expect(await storedSession()).toBeNull();
    expect(
      await selectRows(
        e2e.driver,
        "SELECT username, user_role, details FROM activity_logs WHERE action = 'logout'",
      ),
    ).toEqual([{ username: "owner", user_role: "staff", details: "User logged out" }]);

    await signIn(e2e.page, "owner", admin.password);
    expect(await headerUserText(e2e.page)).toBe("owner (staff)");
    expect(new URL(e2e.page.url()).pathname).toBe("/settings");
  });

  it("shows the sign-in page again after a reload once the account is gone", async () => {
    await executeSql(e2e.driver, "DELETE FROM users WHERE id = $1", [admin.id]);
    await e2e.page.reload();
    await waitForSignInPage(e2e.page);
    expect(await visibleTestId(e2e.page, "text-user-info").count()).toBe(0);
    expect(await storedSession()).toBeNull();
  });
});
