import { useEffect, useRef } from "react";
import { HEALTH_PATH } from "./network/useNetworkMonitor";

export const KEEP_ALIVE_PERIOD_MS = 600_000;

async function ping(): Promise<void> {
  try {
    const response = await fetch(HEALTH_PATH, { cache: "no-store" });
    if (!response.ok) throw new Error(`Health check answered ${response.status}`);
    console.log("[Keep-Alive] Server pinged successfully");
  } catch (error) {
    console.warn("[Keep-Alive] Failed to ping server:", error);
  }
}

/** While active, requests the health path at once and every 10 minutes. */
export function useKeepAlive(active: boolean): void {
  const wasActive = useRef(false);
  useEffect(() => {
    if (!active) {
      if (wasActive.current) console.log("[Keep-Alive] Stopped - no active timers");
      wasActive.current = false;
      return;
    }
    wasActive.current = true;
    console.log("[Keep-Alive] Started - pinging every 10 minutes");
    void ping();
    const timer = setInterval(() => void ping(), KEEP_ALIVE_PERIOD_MS);
    return () => clearInterval(timer);
  }, [active]);
}
