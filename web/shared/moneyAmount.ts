// A money amount as the café types it: rupees and paise. Every form that
// stores an amount (prices, costs, expenses, stock batches) reads it here, so
// an amount that cannot be kept exactly to the paisa is refused before
// anything is written instead of being stored and shown rounded.

/** The largest amount a form takes: kept exactly to the paisa, and in sums of many. */
export const MAX_MONEY_AMOUNT = 1_000_000_000;

export const TOO_MANY_DECIMALS = "Amounts take at most two decimals (rupees and paise)";
export const NOT_A_NUMBER = "Please enter the amount as a number, such as 250 or 99.50";
export const AMOUNT_TOO_LARGE = "Amounts can be at most ₹1,00,00,00,000";

export type MoneyCheck = { ok: true; value: number } | { ok: false; message: string };

// Plain decimal writing only: no exponent, no sign, no thousands separators,
// no "Infinity" or hexadecimal that Number() would take.
const PLAIN_AMOUNT = /^(\d+)(?:\.(\d*))?$|^\.(\d+)$/;

/**
 * Reads a typed amount that is not negative (a leading minus is for the
 * caller's own "no negative amounts" rule, so it is reported as a number
 * below zero rather than as no number). Surrounding spaces are ignored; an
 * empty field is the caller's to refuse as missing.
 */
export function checkMoneyAmount(text: string): MoneyCheck {
  const trimmed = text.trim();
  const negative = trimmed.startsWith("-");
  const digits = negative ? trimmed.slice(1).trimStart() : trimmed;
  const match = PLAIN_AMOUNT.exec(digits);
  if (match === null) return { ok: false, message: NOT_A_NUMBER };
  const decimals = match[2] ?? match[3] ?? "";
  if (decimals.length > 2) return { ok: false, message: TOO_MANY_DECIMALS };
  const value = Number(digits);
  if (value > MAX_MONEY_AMOUNT) return { ok: false, message: AMOUNT_TOO_LARGE };
  return { ok: true, value: negative ? -value : value };
}
