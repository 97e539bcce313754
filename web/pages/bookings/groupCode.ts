// Group codes: the seats of one group booking share one, as their group id
// and group code. "GRP-" + the millisecond clock in base 36 + "-" + up to six
// base-36 digits of a random fraction, all upper case.

export type GroupCode = string;

export function makeGroupCode(
  nowMs: number = Date.now(),
  random: number = Math.random(),
): GroupCode {
  const digits = random.toString(36).split(".")[1] ?? "";
  return `GRP-${Math.trunc(nowMs).toString(36)}-${digits.slice(0, 6)}`.toUpperCase();
}
