// Happy-hour windows as the add-booking dialog tests them: window ends in
// 24-hour ("14:00") or 12-hour ("2:00 PM") text, both ends inclusive, and a
// window whose start is after its end runs past midnight.

/** Minutes after midnight of a window time, or null when the text is not a time. */
export function parseWindowTime(text: string): number | null {
  const match = /^\s*(\d{1,2}):(\d{2})(?:\s*(am|pm))?\s*$/i.exec(text);
  if (!match) return null;
  let hours = Number(match[1]);
  const minutes = Number(match[2]);
  const meridiem = match[3]?.toLowerCase();
  if (minutes > 59) return null;
  if (meridiem) {
    if (hours < 1 || hours > 12) return null;
    hours = (hours % 12) + (meridiem === "pm" ? 12 : 0);
  } else if (hours > 23) {
    return null;
  }
  return hours * 60 + minutes;
}

/** Minutes after midnight of a moment on the computer's clock. */
export function minutesOfDay(date: Date): number {
  return date.getHours() * 60 + date.getMinutes();
}

export function isWithinWindow(startText: string, endText: string, minuteOfDay: number): boolean {
  const start = parseWindowTime(startText);
  const end = parseWindowTime(endText);
  if (start === null || end === null) return false;
  if (start <= end) return start <= minuteOfDay && minuteOfDay <= end;
  return minuteOfDay >= start || minuteOfDay <= end;
}

export interface HappyHourWindow {
  category: string;
  startTime: string;
  endTime: string;
  enabled: number | boolean;
}

export function enabledWindowsOf(
  windows: readonly HappyHourWindow[],
  category: string,
): HappyHourWindow[] {
  return windows.filter(
    (w) => w.category === category && (w.enabled === true || Number(w.enabled) === 1),
  );
}

/** Whether any of the windows holds the time of day. */
export function anyWindowHolds(windows: readonly HappyHourWindow[], minuteOfDay: number): boolean {
  return windows.some((w) => isWithinWindow(w.startTime, w.endTime, minuteOfDay));
}

/**
 * The automatic choice of the happy-hour price: on when happy hours are
 * active and a happy-hour tier exists, off when they are not active, and
 * unchanged while active without a tier.
 */
export function autoHappyHourChoice(active: boolean, hasTier: boolean, current: boolean): boolean {
  if (!active) return false;
  return hasTier ? true : current;
}
