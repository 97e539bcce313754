// When a stocked item counts as expiring. A date-only expiry (YYYY-MM-DD)
// means the item is good for that whole local day, up to 23:59:59.

import { toDateOrNull } from "../mappers/decode";

const DATE_ONLY = /^(\d{4})-(\d{2})-(\d{2})$/;

/** The moment an item expires, or null when the stored text is unreadable. */
export function expiryMoment(stored: unknown): Date | null {
  if (typeof stored !== "string" || stored.trim() === "") return null;
  const text = stored.trim();
  const day = DATE_ONLY.exec(text);
  if (day) {
    const year = Number(day[1]);
    const month = Number(day[2]) - 1;
    const date = Number(day[3]);
    const moment = new Date(year, month, date, 23, 59, 59);
    return moment.getMonth() === month && moment.getDate() === date ? moment : null;
  }
  return toDateOrNull(text);
}

/** True when the expiry lies between now and now plus `days` local calendar days. */
export function expiresWithin(stored: unknown, days: number, now: Date): boolean {
  const moment = expiryMoment(stored);
  if (moment === null) return false;
  const limit = new Date(now.getTime());
  limit.setDate(limit.getDate() + days);
  return moment.getTime() >= now.getTime() && moment.getTime() <= limit.getTime();
}
