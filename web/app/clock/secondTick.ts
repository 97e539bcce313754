// One timer for everything on the page that shows the time to the second
// (the header clock, the session countdowns): while any is shown, a single
// one-second interval ticks, so they all change in one frame, and each
// subscriber renders its own text again. Runs on the page's script thread only.

import { useSyncExternalStore } from "react";

export const TICK_INTERVAL_MS = 1000;

const listeners = new Set<() => void>();
let ticks = 0;
let timer: ReturnType<typeof setInterval> | null = null;

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  if (timer === null) {
    timer = setInterval(() => {
      ticks += 1;
      for (const notify of [...listeners]) notify();
    }, TICK_INTERVAL_MS);
  }
  return () => {
    listeners.delete(listener);
    if (listeners.size === 0 && timer !== null) {
      clearInterval(timer);
      timer = null;
    }
  };
}

const snapshot = () => ticks;

/**
 * The number of ticks so far: a component that calls this renders again
 * once a second while it is mounted, and reads the time itself when it does.
 */
export function useSecondTick(): number {
  return useSyncExternalStore(subscribe, snapshot, snapshot);
}
