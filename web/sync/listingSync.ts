// Pushes the café's listing to the café directory. Until a directory address
// is configured there is nowhere to push to, so nothing is sent; the timers
// still start once per page load in the desktop host, as the start sequence
// expects. Page script thread only.

import { isDesktopShell } from "@/data/desktopShell";

export const LISTING_PUSH_PERIOD_MS = 5000;

let started = false;

/** The directory's address; none is configured in this version. */
export function directoryAddress(): string {
  return "";
}

/** One push attempt. Without a directory address it sends nothing. */
export async function pushListing(): Promise<"skipped"> {
  return "skipped";
}

/** Starts the push timers once per page load, in the desktop host only. */
export function startListingSync(): void {
  if (started || !isDesktopShell()) return;
  started = true;
  setTimeout(() => void pushListing(), LISTING_PUSH_PERIOD_MS);
  setInterval(() => void pushListing(), LISTING_PUSH_PERIOD_MS);
}
