// The page's shared clock source. The reference time is the computer's own
// clock (there is no time server), so the offset comes out as about 0; pages
// still read "now" through getTime so that one place decides what now is.
// Runs on the page's script thread only.

let offsetMs: number | null = null;
let pending: Promise<void> | null = null;

/** The reference time. */
export async function fetchServerTime(): Promise<Date> {
  return new Date();
}

/** Computes the offset once; concurrent callers share one computation. */
export function syncServerClock(): Promise<void> {
  if (offsetMs !== null) return Promise.resolve();
  if (!pending) {
    pending = (async () => {
      try {
        const before = Date.now();
        const reference = await fetchServerTime();
        const after = Date.now();
        offsetMs = reference.getTime() - (before + after) / 2;
      } catch (error) {
        console.warn("Clock synchronisation failed; using the computer's clock:", error);
        offsetMs = 0;
      } finally {
        pending = null;
      }
    })();
  }
  return pending;
}

export function isClockReady(): boolean {
  return offsetMs !== null;
}

/** Now: the computer's time plus the offset (the computer's time until it is known). */
export function getTime(): Date {
  return new Date(Date.now() + (offsetMs ?? 0));
}

/** For tests: forget the offset. */
export function resetServerClockForTests(): void {
  offsetMs = null;
  pending = null;
}
