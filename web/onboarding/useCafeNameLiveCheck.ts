// The café name's live check while the owner types on the café step: idle
// under 2 characters, else "searching" and one request 450 ms after the
// last change of the name as typed (a space added counts). An answer for a
// name that has changed since is dropped. The caller lives only while the
// café step is shown, so coming back to the step starts from "searching"
// again. A build without a directory stays idle and sends nothing.

import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { getDirectoryConfig } from "@/sync/directoryConfig";
import { checkCafeName, type CafeNameAnswer } from "./cafeNameCheck";

export const LIVE_CHECK_DELAY_MS = 450;

export type CafeNameStatus = "idle" | "searching" | "available" | "taken" | "error";

export interface CafeNameCheckState {
  status: CafeNameStatus;
  message: string;
}

const IDLE: CafeNameCheckState = { status: "idle", message: "" };
const SEARCHING: CafeNameCheckState = { status: "searching", message: "" };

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
  // The answer for the name as it stands, once it has come.
  const [answer, setAnswer] = useState<CafeNameCheckState | null>(null);
  // The name as typed that an answer arriving now would be for.
  const latest = useRef<string | null>(null);
  const enabled = configured && active && cafeName.trim().length >= 2;
  latest.current = enabled ? cafeName : null;

  // Any change of the name drops the answer before it is painted again, so
  // the status reads "searching" even for a name that was answered before.
  useLayoutEffect(() => setAnswer(null), [cafeName, enabled]);

  useEffect(() => {
    if (!enabled) return;
    const timer = setTimeout(() => {
      const settle = (state: CafeNameCheckState) => {
        if (latest.current === cafeName) setAnswer(state);
      };
      check(cafeName.trim()).then(
        (reply) => settle(liveCheckState(reply)),
        () => settle(liveCheckState("error")),
      );
    }, LIVE_CHECK_DELAY_MS);
    return () => clearTimeout(timer);
  }, [enabled, cafeName, check]);

  if (!enabled) return IDLE;
  return answer ?? SEARCHING;
}
