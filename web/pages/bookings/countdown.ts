// The session countdown's text and colour for the time left.

export const WARNING_THRESHOLD_MS = 5 * 60_000;

export type CountdownTone = "over" | "warning" | "normal";

const pad = (n: number) => String(n).padStart(2, "0");

/** "HH:MM:SS" of the time left (hours not capped); "00:00:00" at or below 0. */
export function formatRemaining(remainingMs: number): string {
  if (!(remainingMs > 0)) return "00:00:00";
  const seconds = Math.floor(remainingMs / 1000);
  return `${pad(Math.floor(seconds / 3600))}:${pad(Math.floor(seconds / 60) % 60)}:${pad(seconds % 60)}`;
}

/**
 * The colour follows the whole seconds shown, so "00:05:00" is always in the
 * warning colour and "00:05:01" never is, whatever fraction of a second the
 * clock is into.
 */
export function countdownTone(remainingMs: number): CountdownTone {
  if (!(remainingMs > 0)) return "over";
  return Math.floor(remainingMs / 1000) * 1000 <= WARNING_THRESHOLD_MS ? "warning" : "normal";
}

export const COUNTDOWN_TONE_CLASS: Record<CountdownTone, string> = {
  over: "text-destructive",
  warning: "text-chart-3",
  normal: "text-chart-1",
};
