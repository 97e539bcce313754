// Duration labels: the text that names the length of a price row or a
// booking ("30 mins", "1 hour", "1 hour 30 mins", "2 hours"). A label is a
// key compared as exact text, so "60 mins" and "1 hour" are different rows.

export type DurationLabel = string;

/** The label of a whole number of minutes (0 or more). */
export function formatDurationLabel(minutes: number): DurationLabel {
  const total = Math.max(0, Math.trunc(Number.isFinite(minutes) ? minutes : 0));
  const hours = Math.floor(total / 60);
  const rest = total % 60;
  if (hours === 0) return `${rest} mins`;
  const hourPart = hours === 1 ? "1 hour" : `${hours} hours`;
  return rest === 0 ? hourPart : `${hourPart} ${rest} mins`;
}

/**
 * The length a label names, its hours and minutes added up ("1 hour 30 mins"
 * is 90, "0 mins" is 0); 30 when it names neither, as the tier reader counts
 * such a label. The price editors open and extend rows by it.
 */
export function durationLabelMinutes(label: string): number {
  const hours = /(\d+)\s*hours?/i.exec(label);
  const minutes = /(\d+)\s*mins?/i.exec(label);
  if (!hours && !minutes) return 30;
  return 60 * Number(hours?.[1] ?? 0) + Number(minutes?.[1] ?? 0);
}

/** Reader of the price-tier editor: hours and minutes added up; 30 when that is 0. */
export function parseTierDurationMinutes(label: string): number {
  const total = durationLabelMinutes(label);
  return total === 0 ? 30 : total;
}

/** Reader of the happy-hour price editor: only the first number and its unit count; 30 when none. */
export function parseHappyHourDurationMinutes(label: string): number {
  const match = /(\d+)\s*(mins?|hours?)/i.exec(label);
  if (!match) return 30;
  const value = Number(match[1]);
  return (match[2] ?? "").toLowerCase().startsWith("hour") ? value * 60 : value;
}
