import { beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "../harness/e2e-session";
import { seedUser, selectRows } from "../harness/seed";
import { waitForSignInPage } from "../harness/screens";

// A café where a second administrator finished setup while the account the
// migrations seeded (first in storage order) never did. The setup wizard
// sets the administrator password, so it must not appear here.

const e2e = createE2ESession({ mode: "desktop" });

beforeAll(async () => {
  await seedUser(e2e.driver, { username: "partner", role: "admin" });
});

describe("a database where an administrator finished setup", () => {
  it("starts on the sign-in page, not the setup wizard", async () => {
    expect(
      await selectRows(
        e2e.driver,
        "SELECT username, onboarding_completed FROM users ORDER BY rowid",
      ),
    ).toEqual([
      { username: "admin", onboarding_completed: 0 },
      { username: "partner", onboarding_completed: 1 },
    ]);
    await e2e.goto("/");
    await waitForSignInPage(e2e.page);
    expect(await e2e.page.getByTestId("screen-setup-wizard").count()).toBe(0);
  });
});
