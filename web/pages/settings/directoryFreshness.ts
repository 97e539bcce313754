// How fresh the café's listing on the directory is, from the time of the
// last successful push.

export interface Freshness {
  label: string;
  live: boolean;
}

export const LIVE_WINDOW_MINUTES = 5;

export function directoryFreshness(lastSuccessAt: string | null, nowMs: number): Freshness {
  const sent = lastSuccessAt ? Date.parse(lastSuccessAt) : Number.NaN;
  if (!Number.isFinite(sent)) return { label: "Not connected", live: false };
  const minutes = Math.max(0, Math.round((nowMs - sent) / 60_000));
  if (minutes > LIVE_WINDOW_MINUTES) {
    return { label: `Offline · last sent ${minutes} min ago`, live: false };
  }
  return { label: minutes <= 1 ? "Live" : `Sent ${minutes} min ago`, live: true };
}
