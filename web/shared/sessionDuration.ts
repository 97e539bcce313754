// Length of a played session as the reports show it.

function wholeMinutes(milliseconds: number): number {
  if (!Number.isFinite(milliseconds) || milliseconds <= 0) return 0;
  return Math.floor(milliseconds / 60000);
}

/** "<h>h <m>m" from one hour up, else "<m>m"; both parts rounded down. */
export function formatSessionDuration(milliseconds: number): string {
  const minutes = wholeMinutes(milliseconds);
  const hours = Math.floor(minutes / 60);
  const rest = minutes % 60;
  return hours > 0 ? `${hours}h ${rest}m` : `${rest}m`;
}

/**
 * The older report form, from a rounded number of minutes: "<m> mins" under
 * an hour, "<h>h" for whole hours, else "<h>h <m>m".
 */
export function formatRoundedSessionMinutes(minutes: number): string {
  const total = Number.isFinite(minutes) && minutes > 0 ? Math.round(minutes) : 0;
  if (total < 60) return `${total} mins`;
  const hours = Math.floor(total / 60);
  const rest = total % 60;
  return rest === 0 ? `${hours}h` : `${hours}h ${rest}m`;
}
