// The local hour of day of a stored time, told by SQL the way the page's
// own clock tells it, from the computer's zone offsets over the rows' span.

import { pageTimeSql } from "../pageTimeSql";
import { localOffsetsBetween, type OffsetSpan } from "./localOffsets";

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

/**
 * SQL, a scalar subquery: the earliest (`order` "ASC") or latest ("DESC")
 * history start in the page's form from `from` to `to` (SQL values), walked
 * along the start index.
 */
export function pageStartEdgeSql(from: string, to: string, order: "ASC" | "DESC"): string {
  return (
    `(SELECT start_time FROM booking_history WHERE start_time >= ${from} ` +
    `AND start_time <= ${to} AND ${pageTimeSql("start_time")} ` +
    `ORDER BY start_time ${order} LIMIT 1)`
  );
}

/** The zone's offsets over a span of starts, and the span's ends as page-form texts. */
export interface CoveredOffsets {
  spans: OffsetSpan[];
  /** Starts in the page's form from `from` to `to` (as texts) get their hour from `spans`; no others may. */
  from: string;
  to: string;
}

/**
 * The offsets from the stored start `first` to `last` (either missing or
 * unreadable: `fallbackMs`). The counting statement reads the hour in SQL
 * only for starts within the returned texts, so a start written after the
 * span was read, or outside it, goes to the page's own reading instead of
 * getting an offset the spans do not cover.
 */
export function offsetsCovering(first: unknown, last: unknown, fallbackMs: number): CoveredOffsets {
  const edge = (value: unknown) => {
    const ms = typeof value === "string" ? Date.parse(value) : Number.NaN;
    return Number.isFinite(ms) ? ms : fallbackMs;
  };
  let fromMs = edge(first);
  let toMs = edge(last);
  if (toMs < fromMs) [fromMs, toMs] = [toMs, fromMs];
  return {
    spans: localOffsetsBetween(fromMs, toMs),
    from: new Date(fromMs).toISOString(),
    to: new Date(toMs).toISOString(),
  };
}
