// One timer for everything on the page that shows the time to the second
// (the header clock, the session countdowns): while any is shown, a single
// one-second interval ticks, so they all change in one frame. A countdown
// writes its own text on the tick (subscribeSecondTick) and re-renders
// nothing; the header clock re-renders only when what it shows changes
// (useTickValue). Runs on the page's script thread only.

import { useCallback, useRef, useSyncExternalStore } from "react";

export const TICK_INTERVAL_MS = 1000;

const listeners = new Set<() => void>();
let ticks = 0;
let timer: ReturnType<typeof setInterval> | null = null;

/** Calls `listener` on every tick while subscribed; returns the unsubscribe. */
export function subscribeSecondTick(listener: () => void): () => void {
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
  return useSyncExternalStore(subscribeSecondTick, snapshot, snapshot);
}

/**
 * `read()` as of the latest tick: the component renders again only on a tick
 * where the value changed (by `same`, Object.is unless given), so a clock
 * that shows minutes renders once a minute although it looks every second.
 */
export function useTickValue<T>(read: () => T, same: (a: T, b: T) => boolean = Object.is): T {
  const latest = useRef<{ ticks: number; value: T } | null>(null);
  const inputs = useRef({ read, same });
  inputs.current = { read, same };
  const current = useCallback(() => {
    const held = latest.current;
    if (held === null) {
      latest.current = { ticks, value: inputs.current.read() };
    } else if (held.ticks !== ticks) {
      const value = inputs.current.read();
      latest.current = {
        ticks,
        value: inputs.current.same(held.value, value) ? held.value : value,
      };
    }
    return latest.current!.value;
  }, []);
  return useSyncExternalStore(subscribeSecondTick, current, current);
}
