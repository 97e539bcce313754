import { useEffect, useRef } from "react";
import type { Booking } from "@/data/records";
import { sweepStatuses, type LifecycleDeps } from "./sessionLifecycle";

export const TICK_MS = 5000;

/**
 * Runs the status sweep every 5 s while mounted. The timer starts again
 * whenever the bookings list changes, so the first check after a change
 * comes 5 s later; a sweep never starts while the previous one runs.
 */
export function useStatusTicker(bookings: readonly Booking[], deps: LifecycleDeps): void {
  const latestDeps = useRef(deps);
  useEffect(() => {
    latestDeps.current = deps;
  }, [deps]);

  useEffect(() => {
    let running = false;
    const timer = setInterval(() => {
      if (running) return;
      running = true;
      void sweepStatuses(bookings, latestDeps.current).finally(() => {
        running = false;
      });
    }, TICK_MS);
    return () => clearInterval(timer);
  }, [bookings]);
}
