import { beforeAll, describe, expect, it } from "vitest";
import { cafeTime, installCafeClock } from "../harness/clock";
import { createE2ESession } from "../harness/e2e-session";
import { seedAdministrator, type SeededUser } from "../harness/seed";
import {
  headerUserText,
  signIn,
  shownToasts,
  visibleTestId,
  waitForSignInPage,
} from "../harness/screens";

// Three failed sign-ins make the page wait 30 seconds, on the page's clock.

const e2e = createE2ESession({ mode: "desktop" });
let admin: SeededUser;

beforeAll(async () => {
  admin = await seedAdministrator(e2e.driver);
  await installCafeClock(e2e.page, "2026-12-15T10:00");
});

describe("sign-in wait after three failures", () => {
  it("counts down from 30 seconds with the fields locked, then lets the right password in", async () => {
    await e2e.goto("/");
    await waitForSignInPage(e2e.page);
    // Hold the clock still (timers keep firing) so the countdown moves only
    // when the test moves the time.
    await e2e.page.clock.setFixedTime(cafeTime("2026-12-15T10:05"));
    const login = visibleTestId(e2e.page, "button-login");
    for (const description of [
      "Invalid username or password. 2 attempts remaining.",
      "Invalid username or password. 1 attempts remaining.",
      "Too many failed attempts. Please wait 30 seconds.",
    ]) {
      await signIn(e2e.page, admin.username, "wrong-password");
      await expect
        .poll(() => shownToasts(e2e.page))
        .toContainEqual({ title: "Login failed", description });
    }
    await expect.poll(() => login.textContent()).toBe("Wait 30s");
    expect(await login.isDisabled()).toBe(true);
    expect(await visibleTestId(e2e.page, "input-password").isDisabled()).toBe(true);

    await e2e.page.clock.setFixedTime(cafeTime("2026-12-15T10:05:10"));
    await expect.poll(() => login.textContent()).toBe("Wait 20s");
    await e2e.page.clock.setFixedTime(cafeTime("2026-12-15T10:05:31"));
    await expect.poll(() => login.textContent()).toBe("Login");
    expect(await visibleTestId(e2e.page, "input-password").isDisabled()).toBe(false);

    await signIn(e2e.page, admin.username, admin.password);
    expect(await headerUserText(e2e.page)).toBe("admin (admin)");
  });
});
