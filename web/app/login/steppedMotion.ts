// Motion in a few visible steps, moved by plain timers rather than CSS
// animations or transitions. While a CSS animation runs, even one whose
// value changes only a few times a second, the web view services it on
// every display refresh: both of the program's processes wake sixty times a
// second for as long as it runs, which on the idle sign-in page costs more
// than the steps themselves. A timer that fires only when the look changes
// leaves the page asleep in between. Runs on the page's script thread only.

/** Whether the desktop asks for reduced motion (the page then stands still). */
export function prefersReducedMotion(): boolean {
  if (typeof window === "undefined" || typeof window.matchMedia !== "function") return false;
  return window.matchMedia("(prefers-reduced-motion: reduce)").matches;
}

/**
 * A shared beat: every `intervalMs` while anything listens, the window is
 * shown and motion is not reduced, each listener is called with the number
 * of beats since the first listener came. Listeners set their elements'
 * styles themselves, so a beat re-renders nothing.
 */
export interface Beat {
  /** Calls `listener(beat)` now and on every beat; returns the unsubscribe. */
  subscribe: (listener: (beat: number) => void) => () => void;
}

export function createBeat(intervalMs: number): Beat {
  const listeners = new Set<(beat: number) => void>();
  let beat = 0;
  let timer: ReturnType<typeof setInterval> | null = null;

  const tell = () => {
    for (const listener of [...listeners]) listener(beat);
  };
  const stop = () => {
    if (timer !== null) clearInterval(timer);
    timer = null;
  };
  const start = () => {
    if (timer !== null || listeners.size === 0) return;
    if (document.visibilityState === "hidden" || prefersReducedMotion()) return;
    timer = setInterval(() => {
      if (document.visibilityState === "hidden") {
        stop();
        return;
      }
      beat += 1;
      tell();
    }, intervalMs);
  };
  const onVisibility = () => {
    if (document.visibilityState === "hidden") stop();
    else start();
  };

  return {
    subscribe(listener) {
      if (listeners.size === 0) {
        beat = 0;
        document.addEventListener("visibilitychange", onVisibility);
      }
      listeners.add(listener);
      listener(beat);
      start();
      return () => {
        listeners.delete(listener);
        if (listeners.size > 0) return;
        stop();
        document.removeEventListener("visibilitychange", onVisibility);
      };
    },
  };
}

/**
 * Takes a change in `steps` equal steps over `durationMs`: calls
 * `onStep(progress)` with 1 / steps, 2 / steps ... 1, the last at the end.
 * The first step comes after one step's time, or with `firstStepAtOnce` at
 * once (and the rest spread over the duration). All steps are timed from
 * the start, so late timers do not add up. Returns the cancel.
 */
export function scheduleSteps(
  steps: number,
  durationMs: number,
  onStep: (progress: number) => void,
  firstStepAtOnce = false,
): () => void {
  const timers: Array<ReturnType<typeof setTimeout>> = [];
  const first = firstStepAtOnce ? 1 : 0;
  const interval = steps > first ? durationMs / (steps - first) : 0;
  for (let step = 1; step <= steps; step += 1) {
    const at = (step - first) * interval;
    if (at <= 0) onStep(step / steps);
    else timers.push(setTimeout(() => onStep(step / steps), at));
  }
  return () => {
    for (const timer of timers) clearTimeout(timer);
  };
}
