import { beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import { shownToasts, waitForSignInPage } from "./harness/screens";

// The settings page in a plain browser: the account sections show, but no
// account write can succeed there; each gives the desktop-only message.

const e2e = createE2ESession({ mode: "browser" });

const SESSION = {
  id: "web-admin",
  username: "admin",
  role: "admin",
  onboardingCompleted: 1,
  profileImageUrl: null,
  twoStepComplete: true,
};

beforeAll(async () => {
  await e2e.goto("/");
  await waitForSignInPage(e2e.page);
  await e2e.page.evaluate((session) => {
    localStorage.setItem("korvinel-gaming:auth-session", JSON.stringify(session));
  }, SESSION);
  await e2e.goto("/settings");
  await e2e.page.getByTestId("text-settings-title").waitFor({ timeout: 30_000 });
});

describe("settings in a plain browser", () => {
  it("'Change Password' gives the desktop-only message, never success", async () => {
    const page = e2e.page;
    await page.getByTestId("input-current-password").fill("whatever-it-was");
    await page.getByTestId("input-new-password").fill("Brand#New2026");
    await page.getByTestId("input-confirm-password").fill("Brand#New2026");
    await page.getByTestId("button-change-password").click();
    await expect
      .poll(() => shownToasts(page))
      .toContainEqual({
        title: "Error",
        description: "Account changes are only available in the desktop app.",
      });
    expect((await shownToasts(page)).map((t) => t.title)).not.toContain("Success");
    // The fields stay as typed after a failure.
    await expect(page.getByTestId("input-new-password").inputValue()).resolves.toBe(
      "Brand#New2026",
    );
  });

  it("creating a staff account gives the same message", async () => {
    const page = e2e.page;
    await page.getByTestId("button-add-staff").click();
    await page.getByTestId("input-new-staff-username").fill("ravi");
    await page.getByTestId("input-new-staff-password").fill("Counter#2026x");
    await page.getByTestId("button-confirm-add-staff").click();
    await expect
      .poll(() => shownToasts(page))
      .toContainEqual({
        title: "Error",
        description: "Account changes are only available in the desktop app.",
      });
  });
});
