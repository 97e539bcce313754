// The calendar day a food item's expiry stands for. The catalogue stores a
// date-only expiry ("2025-03-09"), which reads back as midnight UTC; shown in
// local time that would be the day before west of UTC, so such a value is
// taken as its own calendar day. An expiry with a time of day is the local
// day of that moment.

const DAY_MS = 86_400_000;

function isUtcMidnight(date: Date): boolean {
  return date.getTime() % DAY_MS === 0;
}

/** The expiry's calendar day as a local date at midnight. */
export function expiryCalendarDay(expiry: Date): Date {
  if (isUtcMidnight(expiry)) {
    return new Date(expiry.getUTCFullYear(), expiry.getUTCMonth(), expiry.getUTCDate());
  }
  return new Date(expiry.getFullYear(), expiry.getMonth(), expiry.getDate());
}

/** The expiry's calendar day in the computer's local date format. */
export function formatExpiryDay(expiry: Date): string {
  return expiryCalendarDay(expiry).toLocaleDateString();
}
