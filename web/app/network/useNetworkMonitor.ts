import { useCallback, useEffect, useRef, useState } from "react";

export const HEALTH_PATH = "/api/health";
export const CHECK_PERIOD_MS = 30_000;
export const CHECK_TIMEOUT_MS = 20_000;
export const FAILURES_BEFORE_OFFLINE = 3;
export const ALERT_REPEAT_MS = 5_000;

export interface NetworkMonitor {
  isOnline: boolean;
  showAlert: boolean;
  handleRefresh: () => void;
  handleDismiss: () => void;
}

function browserSaysOffline(): boolean {
  return typeof navigator !== "undefined" && navigator.onLine === false;
}

/**
 * Watches connectivity for the page's lifetime: the browser's online and
 * offline signals, and a health request every 30 s (three failures in a row
 * count as offline). While offline the alert re-opens every 5 s after a
 * dismissal. Runs on the page's script thread.
 */
export function useNetworkMonitor(): NetworkMonitor {
  const [isOnline, setIsOnline] = useState(() => !browserSaysOffline());
  const [showAlert, setShowAlert] = useState(false);
  const onlineRef = useRef(isOnline);
  const failures = useRef(0);
  const repeatTimer = useRef<ReturnType<typeof setInterval> | null>(null);

  const setOnline = useCallback((value: boolean) => {
    onlineRef.current = value;
    setIsOnline(value);
  }, []);

  const stopRepeat = useCallback(() => {
    if (repeatTimer.current !== null) clearInterval(repeatTimer.current);
    repeatTimer.current = null;
  }, []);

  const raiseAlert = useCallback(() => {
    setShowAlert(true);
    stopRepeat();
    repeatTimer.current = setInterval(() => setShowAlert(true), ALERT_REPEAT_MS);
  }, [stopRepeat]);

  const check = useCallback(async () => {
    if (browserSaysOffline()) {
      setOnline(false);
      raiseAlert();
      return;
    }
    const controller = new AbortController();
    const timeout = setTimeout(() => controller.abort(), CHECK_TIMEOUT_MS);
    try {
      const response = await fetch(HEALTH_PATH, { cache: "no-store", signal: controller.signal });
      if (!response.ok) throw new Error(`Health check answered ${response.status}`);
      failures.current = 0;
      if (!onlineRef.current) {
        setOnline(true);
        stopRepeat();
        setShowAlert(false);
      }
    } catch (error) {
      failures.current += 1;
      console.warn("[Network Monitor] Health check failed:", error);
      if (failures.current >= FAILURES_BEFORE_OFFLINE || browserSaysOffline()) {
        setOnline(false);
        raiseAlert();
      }
    } finally {
      clearTimeout(timeout);
    }
  }, [raiseAlert, setOnline, stopRepeat]);

  useEffect(() => {
    const onOnline = () => {
      setOnline(true);
      stopRepeat();
      setShowAlert(false);
      failures.current = 0;
      void check();
    };
    const onOffline = () => {
      setOnline(false);
      raiseAlert();
    };
    window.addEventListener("online", onOnline);
    window.addEventListener("offline", onOffline);
    if (browserSaysOffline()) raiseAlert();
    void check();
    const period = setInterval(() => void check(), CHECK_PERIOD_MS);
    return () => {
      window.removeEventListener("online", onOnline);
      window.removeEventListener("offline", onOffline);
      clearInterval(period);
      stopRepeat();
    };
  }, [check, raiseAlert, setOnline, stopRepeat]);

  const handleRefresh = useCallback(() => window.location.reload(), []);
  const handleDismiss = useCallback(() => setShowAlert(false), []);

  return { isOnline, showAlert, handleRefresh, handleDismiss };
}
