// The marquee plate's bulb chase: a 2.6-second cycle in which each bulb
// starts 0.13 s after its neighbour. It moves on a shared beat of 0.13 s
// (web/app/login/steppedMotion.ts) rather than as a CSS animation, which the
// web view would service at every display refresh, repainting the plate
// sixty times a second where it paints without GPU compositing. Page script
// thread only.

import { createBeat } from "@/app/login/steppedMotion";

export const BULB_BEAT_MS = 130;
/** Beats in one cycle of a bulb (2.6 s). */
export const CHASE_BEATS = 20;

export const bulbBeat = createBeat(BULB_BEAT_MS);

/**
 * A bulb's opacity `beatsIn` beats into its cycle: dim (0.25), up to full
 * at 12 % of the cycle, back to dim at 40 %, then dim to the cycle's end.
 */
export function bulbOpacity(beatsIn: number): number {
  const phase = (((beatsIn % CHASE_BEATS) + CHASE_BEATS) % CHASE_BEATS) / CHASE_BEATS;
  if (phase <= 0.12) return 0.25 + 0.75 * (phase / 0.12);
  if (phase <= 0.4) return 1 - 0.75 * ((phase - 0.12) / 0.28);
  return 0.25;
}

/** How many beats bulb `index` of `count` starts after the row's first; `reverse` runs the row the other way. */
export function bulbLag(index: number, count: number, reverse: boolean): number {
  return reverse ? count - 1 - index : index;
}
