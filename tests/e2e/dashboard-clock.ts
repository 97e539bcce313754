import type { Page } from "playwright-core";
import { cafeTime } from "./harness/clock";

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
