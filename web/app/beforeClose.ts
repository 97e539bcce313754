// Pending writes that must land before the window goes. Pages register a
// flusher that starts their pending writes at once and resolves when they
// have ended; the desktop host calls `window.__KORVINEL_BEFORE_CLOSE__` when
// the window is asked to close and waits for it (for a short time) before
// it lets the window go. Page script thread only.

export type PendingWriteFlusher = () => Promise<unknown>;

declare global {
  interface Window {
    /** Runs every registered flusher; resolves when all have ended, never rejects. */
    __KORVINEL_BEFORE_CLOSE__?: () => Promise<void>;
  }
}

const flushers = new Set<PendingWriteFlusher>();

/** Adds a flusher; the returned function removes it again. */
export function registerBeforeClose(flusher: PendingWriteFlusher): () => void {
  flushers.add(flusher);
  return () => {
    flushers.delete(flusher);
  };
}

/** Starts every registered flush and waits for all of them; a failing one is logged. */
export async function flushPendingWrites(): Promise<void> {
  const results = await Promise.allSettled([...flushers].map((flush) => flush()));
  for (const result of results) {
    if (result.status === "rejected") {
      console.error("A pending write failed while the window was closing:", result.reason);
    }
  }
}

/** Makes the flush reachable for the desktop host under its fixed global name. */
export function installBeforeClose(target: Window = window): void {
  target.__KORVINEL_BEFORE_CLOSE__ = flushPendingWrites;
}
