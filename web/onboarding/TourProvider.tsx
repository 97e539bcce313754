import { createContext, useContext, useMemo, type ReactNode } from "react";

export interface TourStep {
  target: string;
  content: string;
  placement: "top" | "bottom" | "left" | "right";
}

export interface TourContextValue {
  startTour: () => void;
  registerSteps: (steps: TourStep[]) => void;
  resetTour: () => void;
  stopTour: () => void;
  isTourRunning: boolean;
}

const TourContext = createContext<TourContextValue | null>(null);

/** The guided tour's provider. The tour itself is not built yet: it never runs. */
export function TourProvider({ children }: { children: ReactNode }) {
  const value = useMemo<TourContextValue>(
    () => ({
      startTour: () => {},
      registerSteps: () => {},
      resetTour: () => {},
      stopTour: () => {},
      isTourRunning: false,
    }),
    [],
  );
  return <TourContext.Provider value={value}>{children}</TourContext.Provider>;
}

export function useTour(): TourContextValue {
  const value = useContext(TourContext);
  if (!value) throw new Error("useTour must be used within a TourProvider");
  return value;
}
