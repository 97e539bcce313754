// Display formats of the bookings list.

/** "3:05 PM": 12-hour clock, hour 0 shown as 12. */
export function formatClock(value: Date | string): string {
  const date = new Date(value);
  if (Number.isNaN(date.getTime())) return "-";
  const hours = date.getHours();
  const minutes = String(date.getMinutes()).padStart(2, "0");
  return `${hours % 12 === 0 ? 12 : hours % 12}:${minutes} ${hours < 12 ? "AM" : "PM"}`;
}

// One formatter for every row: building one per call (what toLocaleDateString
// does) costs more than the rest of a row's cells together.
const DAY_FORMAT = new Intl.DateTimeFormat("en-GB", {
  day: "2-digit",
  month: "short",
  year: "numeric",
  timeZone: "Asia/Kolkata",
});

/** "15 Dec 2026" in the café's time zone. */
export function formatDay(value: Date | string): string {
  const date = new Date(value);
  if (Number.isNaN(date.getTime())) return "-";
  return DAY_FORMAT.format(date);
}
