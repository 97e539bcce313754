// The guided tour's state: whether it runs, the registered steps and the
// current step index, which this provider owns. The overlay reports which
// button was pressed; a step whose target is not on the page is passed over
// in the direction of travel, and an index past the last step ends the tour
// as finished. The tour starts by itself 1.5 s after a signed-in user whose
// tour is not completed has steps registered.

import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from "react";
import { useAuth } from "@/app/auth/AuthProvider";
import { findTourTarget } from "@/app/tourTarget";
import type { TourButton, TourOverlay } from "./tourOverlay";
import { createTourOverlay } from "./tourOverlayOnDemand";

export interface TourStep {
  target: string;
  content: string;
  placement: "top" | "bottom" | "left" | "right";
}

export interface TourContextValue {
  startTour: () => void;
  registerSteps: (steps: readonly TourStep[]) => void;
  resetTour: () => void;
  stopTour: () => void;
  isTourRunning: boolean;
}

export const TOUR_AUTO_START_MS = 1500;
export const TOUR_COMPLETED_KEY = "korvinel_tour_completed";

export function tourCompletionKey(userId: string | null | undefined): string {
  return userId ? `${TOUR_COMPLETED_KEY}_${userId}` : TOUR_COMPLETED_KEY;
}

function readCompletion(key: string): boolean {
  try {
    return localStorage.getItem(key) === "true";
  } catch {
    return false;
  }
}

const TourContext = createContext<TourContextValue | null>(null);

export function TourProvider({ children }: { children: ReactNode }) {
  const { user, onboardingCompleted } = useAuth();
  const key = tourCompletionKey(user?.id);
  const [recorded, setRecorded] = useState(() => readCompletion(key));
  const [running, setRunning] = useState(false);
  const [steps, setSteps] = useState<readonly TourStep[]>([]);
  const [index, setIndex] = useState(0);
  const direction = useRef<1 | -1>(1);
  const overlay = useRef<TourOverlay | null>(null);

  useEffect(() => setRecorded(readCompletion(key)), [key]);
  const completed = recorded || onboardingCompleted;

  const record = useCallback(() => {
    try {
      localStorage.setItem(key, "true");
    } catch (error) {
      console.warn("Could not record the finished tour:", error);
    }
    setRecorded(true);
  }, [key]);

  const startTour = useCallback(() => {
    direction.current = 1;
    setIndex(0);
    setRunning(true);
  }, []);
  const stopTour = useCallback(() => setRunning(false), []);
  const resetTour = useCallback(() => {
    try {
      localStorage.removeItem(key);
    } catch {
      // nothing stored to remove
    }
    setRecorded(false);
    startTour();
  }, [key, startTour]);
  const registerSteps = useCallback((next: readonly TourStep[]) => setSteps(next), []);

  const onButton = useCallback(
    (button: TourButton) => {
      if (button === "skip") {
        setRunning(false);
        record();
        return;
      }
      direction.current = button === "back" ? -1 : 1;
      setIndex((current) => current + direction.current);
    },
    [record],
  );
  const onButtonRef = useRef(onButton);
  onButtonRef.current = onButton;

  // Automatic start.
  const signedIn = Boolean(user);
  useEffect(() => {
    if (!signedIn || completed || steps.length === 0) return;
    const timer = setTimeout(startTour, TOUR_AUTO_START_MS);
    return () => clearTimeout(timer);
  }, [signedIn, key, completed, steps.length, startTour]);

  // Show the current step, passing over missing targets.
  useEffect(() => {
    if (!running || steps.length === 0) {
      overlay.current?.hide();
      return;
    }
    if (index >= steps.length) {
      setRunning(false);
      record();
      return;
    }
    if (index < 0) {
      direction.current = 1;
      setIndex(0);
      return;
    }
    const step = steps[index]!;
    const element = findTourTarget(step.target);
    if (!element) {
      setIndex(index + direction.current);
      return;
    }
    overlay.current ??= createTourOverlay(
      (button) => onButtonRef.current(button),
      () => setRunning(false),
    );
    overlay.current.show({
      element,
      content: step.content,
      placement: step.placement,
      index,
      total: steps.length,
    });
  }, [running, steps, index, record]);

  useEffect(
    () => () => {
      overlay.current?.hide();
      overlay.current = null;
    },
    [],
  );

  const value = useMemo<TourContextValue>(
    () => ({ startTour, registerSteps, resetTour, stopTour, isTourRunning: running }),
    [startTour, registerSteps, resetTour, stopTour, running],
  );
  return <TourContext.Provider value={value}>{children}</TourContext.Provider>;
}

export function useTour(): TourContextValue {
  const value = useContext(TourContext);
  if (!value) throw new Error("useTour must be used within a TourProvider");
  return value;
}
