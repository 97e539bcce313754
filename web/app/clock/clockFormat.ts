// Formatting of the header clock. The café's clock is Indian Standard Time,
// whatever zone the computer is set to.

export const CLOCK_TIME_ZONE = "Asia/Kolkata";

export interface ClockFace {
  /** Two digits, 01 to 12. */
  hours: string;
  /** Two digits, 00 to 59. */
  minutes: string;
  period: "AM" | "PM";
  /** e.g. "Tue, Dec 15, 2026". */
  date: string;
}

// The hour cycle is fixed at h23 so that midnight reads 00, never 24.
const timeParts = new Intl.DateTimeFormat("en-US", {
  timeZone: CLOCK_TIME_ZONE,
  hour: "2-digit",
  minute: "2-digit",
  hourCycle: "h23",
});

const dateText = new Intl.DateTimeFormat("en-US", {
  timeZone: CLOCK_TIME_ZONE,
  weekday: "short",
  month: "short",
  day: "numeric",
  year: "numeric",
});

export function formatClockFace(time: Date): ClockFace {
  const parts = timeParts.formatToParts(time);
  const hour = Number(parts.find((part) => part.type === "hour")?.value ?? "0") % 24;
  const minute = parts.find((part) => part.type === "minute")?.value ?? "00";
  const shownHour = hour % 12 === 0 ? 12 : hour % 12;
  return {
    hours: String(shownHour).padStart(2, "0"),
    minutes: minute.padStart(2, "0"),
    period: hour >= 12 ? "PM" : "AM",
    date: dateText.format(time),
  };
}
