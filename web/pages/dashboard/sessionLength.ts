// Lengths read from duration labels when sessions are created and extended.

const NUMBER = String.raw`(\d+(?:\.\d+)?)`;

/** A new session's length: "3 hours" 180, "1 hour 30 mins" 90; 60 when the label gives 0. */
export function bookingLengthMinutes(label: string): number {
  const text = label.toLowerCase();
  const hours = Number(new RegExp(`${NUMBER}\\s*h`).exec(text)?.[1] ?? 0);
  const minutes = Number(new RegExp(`${NUMBER}\\s*m`).exec(text)?.[1] ?? 0);
  const total = hours * 60 + minutes;
  return total > 0 ? total : 60;
}

const HOURS = new RegExp(`${NUMBER}\\s*(?:hours|hour|hrs\\.?|hr\\.?|h)(?![a-z])`);
const MINUTES = new RegExp(`${NUMBER}\\s*(?:minutes|minute|mins\\.?|min\\.?)(?![a-z])`);

/**
 * Minutes an extension adds: "30 mins" 30, "1 hour" 60, "1.5 hrs" 90,
 * "0 hour 45 mins" 45. A label without an hour or minute part adds 60.
 */
export function extensionMinutes(label: string): number {
  const text = label.toLowerCase().trim();
  const hours = HOURS.exec(text);
  const minutes = MINUTES.exec(text);
  if (!hours && !minutes) {
    console.warn(`Could not parse duration: "${label}", defaulting to 60 minutes`);
    return 60;
  }
  return Math.round(Number(hours?.[1] ?? 0) * 60) + Math.round(Number(minutes?.[1] ?? 0));
}
