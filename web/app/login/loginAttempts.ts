// The guessing delay of the sign-in page: three failed attempts in a row
// start a 30-second wait.

export const MAX_FAILED_ATTEMPTS = 3;
export const LOCKOUT_MS = 30_000;
export const LOCKOUT_MESSAGE = "Too many failed attempts. Please wait 30 seconds.";

/**
 * The description of a failed attempt's toast. A trailing full stop of the
 * error is dropped so the sentence does not read "app.. 2 attempts".
 */
export function failedAttemptMessage(error: string | undefined, attempts: number): string {
  if (attempts >= MAX_FAILED_ATTEMPTS) return LOCKOUT_MESSAGE;
  const reason = (error || "Invalid username or password").replace(/\.+\s*$/, "");
  return `${reason}. ${MAX_FAILED_ATTEMPTS - attempts} attempts remaining.`;
}

/** Whole seconds left of a wait, rounded up; 0 once it is over. */
export function secondsLeft(lockoutUntil: number, now: number): number {
  return Math.max(0, Math.ceil((lockoutUntil - now) / 1000));
}
