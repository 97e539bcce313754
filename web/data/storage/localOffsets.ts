// The computer's time-zone offsets over a span of time, so that SQL can tell
// the local hour of a moment the way the page's own clock does.

export interface OffsetSpan {
  /** The first moment (ms since the epoch) this offset holds; -Infinity for the first span. */
  fromMs: number;
  /** Local time minus UTC, in ms. */
  offsetMs: number;
}

const PROBE_STEP = 6 * 3_600_000;

function offsetAt(ms: number): number {
  return Math.round(-new Date(ms).getTimezoneOffset() * 60_000);
}

/**
 * The offsets in force from `fromMs` to `toMs`, in time order: the first
 * span covers everything before the first change. Changes are found by
 * probing every six hours and then narrowing to the millisecond.
 */
export function localOffsetsBetween(fromMs: number, toMs: number): OffsetSpan[] {
  const spans: OffsetSpan[] = [{ fromMs: Number.NEGATIVE_INFINITY, offsetMs: offsetAt(fromMs) }];
  let before = fromMs;
  while (before < toMs) {
    const after = Math.min(before + PROBE_STEP, toMs);
    const current = spans[spans.length - 1]!.offsetMs;
    if (offsetAt(after) !== current) {
      let low = before;
      let high = after;
      while (high - low > 1) {
        const middle = Math.floor((low + high) / 2);
        if (offsetAt(middle) === current) low = middle;
        else high = middle;
      }
      spans.push({ fromMs: high, offsetMs: offsetAt(high) });
    }
    before = after;
  }
  return spans;
}
