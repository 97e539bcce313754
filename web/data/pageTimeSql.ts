// The page writes every time as ISO-8601 UTC text with milliseconds
// ("2025-01-05T10:00:00.000Z"). Such texts order as the moments they name,
// so SQL can compare and group them as text; rows holding anything else
// (older forms, hand edits) are left for the page's own date reading.

/** SQL: whether `column` holds a real moment from 1970 on in the page's own form. */
export function pageTimeSql(column: string): string {
  return (
    `(${column} GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-5][0-9].[0-9][0-9][0-9]Z' ` +
    `AND substr(${column}, 6, 2) BETWEEN '01' AND '12' AND substr(${column}, 12, 2) <= '23' ` +
    `AND substr(${column}, 9, 2) >= '01' ` +
    `AND (substr(${column}, 9, 2) <= '28' ` +
    `OR substr(${column}, 9, 2) <= substr(date(substr(${column}, 1, 7) || '-01', '+1 month', '-1 day'), 9, 2)) ` +
    `AND ${column} >= '1970')`
  );
}

/**
 * The partial index of the history rows with such times. Its name changes
 * whenever the test above does, so that a stored database gets the index of
 * this build's test and not one an earlier build left.
 */
export const ODD_HISTORY_TIMES_INDEX = "idx_booking_history_other_times";

/** SQL: a history row whose start or end is not in the page's form. */
export const ODD_HISTORY_TIMES_SQL = `NOT (${pageTimeSql("start_time")} AND ${pageTimeSql("end_time")})`;
