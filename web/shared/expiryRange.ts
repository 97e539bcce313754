// The dates a food expiry may take. A date field accepts years from 0001 to
// 275760; an expiry outside these is a typing slip, and would be stored and
// shown as a date in another century.

export const EARLIEST_EXPIRY = "2000-01-01";
export const LATEST_EXPIRY = "2100-12-31";

export const EXPIRY_OUT_OF_RANGE =
  "Please enter an expiry date between 01 Jan 2000 and 31 Dec 2100";

/**
 * The message refusing a date field's value (year-month-day), or null when
 * it is empty or a date in the range. The field gives only real dates, so
 * comparing the texts is comparing the days.
 */
export function expiryDateError(text: string): string | null {
  if (text === "") return null;
  const inRange =
    /^\d{4}-\d{2}-\d{2}$/.test(text) && text >= EARLIEST_EXPIRY && text <= LATEST_EXPIRY;
  return inRange ? null : EXPIRY_OUT_OF_RANGE;
}
