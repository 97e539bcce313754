import type { Page } from "playwright-core";

// The page's clock. The café keeps Indian Standard Time (UTC+05:30, no
// daylight saving), and the harness gives the page that zone, so tests name
// moments as the café's wall-clock time.

const cafeOffsetMinutes = 330;

/** The moment the café's clocks show `wallTime` ("2026-12-15T10:00" or with seconds). */
export function cafeTime(wallTime: string): Date {
  const m = /^(\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2})(?::(\d{2}))?$/.exec(wallTime);
  if (!m) throw new Error(`cafeTime wants "YYYY-MM-DDTHH:MM[:SS]", got "${wallTime}"`);
  const [y, mo, d, h, mi, s] = m.slice(1).map((part) => Number(part ?? 0)) as [
    number,
    number,
    number,
    number,
    number,
    number,
  ];
  return new Date(Date.UTC(y, mo - 1, d, h, mi, s) - cafeOffsetMinutes * 60_000);
}

/**
 * Installs the fake clock at `wallTime`; time then runs on from there. Call
 * before the page is opened; use page.clock.setFixedTime, pauseAt, runFor and
 * fastForward to steer it afterwards.
 */
export function installCafeClock(page: Page, wallTime: string): Promise<void> {
  return page.clock.install({ time: cafeTime(wallTime) });
}
