const RANDOM_RANGE = 16_777_215;

function randomFraction(): number {
  const word = new Uint32Array(1);
  globalThis.crypto.getRandomValues(word);
  return (word[0] ?? 0) / 2 ** 32;
}

/**
 * A short human-readable code: the prefix, "-", the last five base-36 digits
 * of the millisecond clock and four random hexadecimal digits, upper case
 * (12 characters for "BK", 13 for "GRP"). Not checked for uniqueness here.
 */
export function generateCode(
  prefix: string,
  nowMs: number = Date.now(),
  random: () => number = randomFraction,
): string {
  const clock = nowMs.toString(36).toUpperCase().slice(-5);
  const drawn = Math.floor(random() * RANDOM_RANGE);
  const tail = drawn.toString(16).toUpperCase().padStart(6, "0").slice(0, 4);
  return `${prefix}-${clock}${tail}`;
}
