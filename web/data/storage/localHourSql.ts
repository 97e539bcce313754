// The local hour of day of a stored time, told by SQL the way the page's
// own clock tells it, from the computer's zone offsets over the rows' span.

import type { OffsetSpan } from "./localOffsets";

/** A page-form time as ms since the epoch. */
export const millis = (column: string) =>
  `(unixepoch(${column}) * 1000 + CAST(substr(${column}, 21, 3) AS INTEGER))`;

/** The local hour of day (0 to 23) of a page-form time, from the zone's offsets. */
export function localHourSql(column: string, spans: readonly OffsetSpan[]): string {
  // Whole-minute offsets (every zone since the 1970s) need only the clock
  // reading; otherwise the moment itself. A day added keeps the division on
  // the positive side.
  const minutes = spans.every((span) => span.offsetMs % 60000 === 0);
  const unit = minutes ? 60000 : 1;
  const offset =
    spans.length === 1
      ? String(spans[0]!.offsetMs / unit)
      : `CASE ${spans
          .slice(1)
          .map(
            (span, i) =>
              `WHEN ${column} < '${new Date(span.fromMs).toISOString()}' ` +
              `THEN ${spans[i]!.offsetMs / unit}`,
          )
          .join(" ")} ELSE ${spans[spans.length - 1]!.offsetMs / unit} END`;
  if (minutes) {
    return (
      `((CAST(substr(${column}, 12, 2) AS INTEGER) * 60 + ` +
      `CAST(substr(${column}, 15, 2) AS INTEGER) + ${offset} + 1440) / 60 % 24)`
    );
  }
  return `((${millis(column)} + ${offset} + 86400000) / 3600000 % 24)`;
}
