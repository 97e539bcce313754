import { beforeAll, describe, expect, it } from "vitest";
import { cafeTime, installCafeClock } from "./harness/clock";
import { createE2ESession } from "./harness/e2e-session";
import {
  signIn,
  shownToasts,
  visibleTestId,
  waitForSignInPage,
  waitForSplashToEnd,
} from "./harness/screens";
import { seedAdministrator, type SeededUser } from "./harness/seed";

// The sign-in page's guessing delay: three failures start a 30-second wait.

const e2e = createE2ESession({ mode: "desktop" });
let admin: SeededUser;

beforeAll(async () => {
  admin = await seedAdministrator(e2e.driver);
  await installCafeClock(e2e.page, "2026-12-15T10:00");
});

describe("three failed sign-ins", () => {
  it("count down, then wait 30 s before the next attempt", async () => {
    const page = e2e.page;
    await e2e.goto("/");
    await waitForSplashToEnd(page);
    await waitForSignInPage(page);
    const button = visibleTestId(page, "button-login");
    // Hold the clock still (timers keep firing), so the countdown moves only
    // when the test moves the time, however slowly the page answers.
    await page.clock.setFixedTime(cafeTime("2026-12-15T10:05"));

    const expectations = [
      "Invalid username or password. 2 attempts remaining.",
      "Invalid username or password. 1 attempts remaining.",
      "Too many failed attempts. Please wait 30 seconds.",
    ];
    for (const message of expectations) {
      await signIn(page, admin.username, "wrong-password");
      await page.getByText(message).first().waitFor();
      expect(await shownToasts(page)).toContainEqual({
        title: "Login failed",
        description: message,
      });
    }
    await expect(button.textContent()).resolves.toBe("Wait 30s");
    expect(await button.isDisabled()).toBe(true);
    expect(await visibleTestId(page, "input-username").isDisabled()).toBe(true);
    expect(await visibleTestId(page, "input-password").isDisabled()).toBe(true);

    await page.clock.setFixedTime(cafeTime("2026-12-15T10:05:10"));
    await expect.poll(() => button.textContent()).toBe("Wait 20s");

    await page.clock.setFixedTime(cafeTime("2026-12-15T10:05:31"));
    await page.waitForFunction(() =>
      [...document.querySelectorAll('[data-testid="button-login"]')].some(
        (b) => b.textContent === "Login",
      ),
    );
    expect(await button.isEnabled()).toBe(true);
    expect(await visibleTestId(page, "input-password").isDisabled()).toBe(false);

    // The count starts again: a further failure reports two attempts left.
    await signIn(page, admin.username, "wrong-again");
    await page.getByText("Invalid username or password. 2 attempts remaining.").first().waitFor();
    await signIn(page, admin.username, admin.password);
    await visibleTestId(page, "button-lock").waitFor();
  });
});
