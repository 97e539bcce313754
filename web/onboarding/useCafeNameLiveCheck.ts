// The café name's live check while the owner types on the café step: idle
// under 2 characters, else "searching" and one request 450 ms after the
// last change. An answer for a name that has changed since is dropped. A
// build without a directory stays idle and sends nothing.

import { useEffect, useRef, useState } from "react";
import { getDirectoryConfig } from "@/sync/directoryConfig";
import { checkCafeName, type CafeNameAnswer } from "./cafeNameCheck";

export const LIVE_CHECK_DELAY_MS = 450;

export type CafeNameStatus = "idle" | "searching" | "available" | "taken" | "error";

export interface CafeNameCheckState {
  status: CafeNameStatus;
  message: string;
}

const IDLE: CafeNameCheckState = { status: "idle", message: "" };

export function liveCheckState(answer: CafeNameAnswer | "error"): CafeNameCheckState {
  if (answer === "available") return { status: "available", message: "Name available" };
  if (answer === "taken")
    return { status: "taken", message: "This café name is already registered" };
  if (answer === "unconfigured") return IDLE;
  return { status: "error", message: "Could not check now - Continue will retry" };
}

const defaultCheck = (name: string) => checkCafeName(name);

export function useCafeNameLiveCheck(
  cafeName: string,
  active: boolean,
  check: (name: string) => Promise<CafeNameAnswer> = defaultCheck,
  configured: boolean = getDirectoryConfig() !== null,
): CafeNameCheckState {
  const [result, setResult] = useState<{ name: string; state: CafeNameCheckState } | null>(null);
  const latest = useRef("");
  const trimmed = cafeName.trim();
  const enabled = configured && active && trimmed.length >= 2;
  latest.current = enabled ? trimmed : "";

  useEffect(() => {
    if (!enabled) return;
    const timer = setTimeout(() => {
      check(trimmed).then(
        (answer) => {
          if (latest.current === trimmed)
            setResult({ name: trimmed, state: liveCheckState(answer) });
        },
        () => {
          if (latest.current === trimmed)
            setResult({ name: trimmed, state: liveCheckState("error") });
        },
      );
    }, LIVE_CHECK_DELAY_MS);
    return () => clearTimeout(timer);
  }, [enabled, trimmed, check]);

  if (!enabled) return IDLE;
  if (result?.name === trimmed) return result.state;
  return { status: "searching", message: "" };
}
