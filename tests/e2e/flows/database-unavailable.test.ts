import { beforeAll, describe, expect, it } from "vitest";
import { AUTH_SESSION_KEY } from "@/data/currentSession";
import { createE2ESession } from "../harness/e2e-session";
import { seedAdministrator, type SeededUser } from "../harness/seed";
import { shownToasts, signIn, visibleTestId, waitForSignInPage } from "../harness/screens";

// The desktop host cannot open the database file: the page must still come
// up, say so, and refuse sign-in with the host's sentence instead of
// pretending it worked.

const e2e = createE2ESession({ mode: "desktop" });
let admin: SeededUser;
const openError = "error returned from database: (code: 14) unable to open database file";

beforeAll(async () => {
  admin = await seedAdministrator(e2e.driver);
  e2e.bridge.override = (cmd) =>
    cmd === "plugin:sql|load" ? { ok: false, error: openError } : undefined;
});

describe("database that will not open", () => {
  it("shows the sign-in page with a notice, and sign-in fails without a session", async () => {
    await e2e.goto("/");
    await waitForSignInPage(e2e.page);
    await expect
      .poll(() => shownToasts(e2e.page))
      .toContainEqual({
        title: "Could not open the local database",
        description:
          "Setup state is unknown, so the login screen is showing. Restart the app; if this repeats, the local data file may be damaged.",
      });
    // Nothing ran SQL on a database that never opened.
    expect(e2e.bridge.calls.filter((c) => c.cmd !== "plugin:sql|load")).toEqual([]);

    await signIn(e2e.page, admin.username, admin.password);
    await expect
      .poll(() => shownToasts(e2e.page))
      .toContainEqual({
        title: "Login failed",
        description: "Database not ready. Please restart the app. 2 attempts remaining.",
      });
    expect(await visibleTestId(e2e.page, "text-user-info").count()).toBe(0);
    expect(
      await e2e.page.evaluate((key) => localStorage.getItem(key), AUTH_SESSION_KEY),
    ).toBeNull();
  });
});
