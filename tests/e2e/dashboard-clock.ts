import type { Page } from "playwright-core";
import { cafeTime, installCafeClock } from "./harness/clock";
import type { E2ESession } from "./harness/e2e-session";
import { signIn, waitForSplashToEnd } from "./harness/screens";

/**
 * Signs `user` in with the page's clock started at `wallTime`, waits for the
 * dashboard, then holds the clock at `heldAt` (the same time unless given).
 */
export async function signInAtCafeTime(
  session: E2ESession,
  user: { username: string; password: string },
  wallTime: string,
  heldAt = wallTime,
): Promise<Page> {
  const page = session.page;
  await installCafeClock(page, wallTime);
  await session.goto("/");
  await waitForSplashToEnd(page);
  await signIn(page, user.username, user.password);
  await page.getByTestId("page-dashboard").getByText("Seat Management").waitFor();
  await page.clock.setFixedTime(cafeTime(heldAt));
  return page;
}

// Moves the page's held clock forward to `wallTime` in steps shorter than
// the shell's 15-minute inactivity limit, with a mouse move at each step,
// so that a jump of hours does not bring up the inactivity dialog.
export async function stepClockTo(page: Page, from: string, wallTime: string): Promise<void> {
  const target = cafeTime(wallTime).getTime();
  let at = cafeTime(from).getTime();
  let x = 5;
  while (at < target) {
    at = Math.min(target, at + 10 * 60_000);
    await page.clock.setFixedTime(new Date(at));
    x = x === 5 ? 6 : 5;
    await page.mouse.move(x, 5);
  }
}
