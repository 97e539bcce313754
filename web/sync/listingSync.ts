// Keeps the café's listing on the café directory current: every 5 s in the
// desktop host a snapshot of the café goes to the directory's heartbeat,
// and the outcome is written to the listing settings row, which the
// directory status card shows. Page script thread only.

import { errorMessage } from "@/shared/errorMessage";
import { DIRECTORY_NOT_CONFIGURED_MESSAGE, redactDirectory } from "./directoryConfig";
import { HEADER_API_KEY, HEADER_SECRET, HEARTBEAT_PATH } from "./directoryProtocol";
import { refusingRedirects } from "./directoryRedirects";
import type { ListingSnapshot } from "./listingSnapshot";
import { listingDeps, type ListingDeps } from "./listingSources";
import { isAllowedServiceUrl } from "./serviceAddress";
import { TimeoutError, timedFetch } from "./timedFetch";

export const LISTING_PUSH_PERIOD_MS = 5000;
export const REPLY_EXCERPT_LENGTH = 200;

export const MESSAGES = {
  notDesktop: "Listing sync only runs in the desktop app.",
  inFlight: "Still sending the last update…",
  unreadableSettings: "Could not read listing settings.",
  disabled: "Listing is turned off.",
  noKey: "Directory API key is missing. Add it in Settings > Directory listing.",
  noName: "This café has no name yet, so it cannot be listed.",
  insecure: "The directory address must use https.",
  failed: "The push failed.",
} as const;

export interface PushOutcome {
  ok: boolean;
  message: string;
}

/** Posts the snapshot to the base address's heartbeat; fails on a redirect or any status but 2xx. */
export async function postHeartbeat(
  baseUrl: string,
  apiKey: string,
  snapshot: ListingSnapshot,
  deps: ListingDeps = listingDeps(),
): Promise<void> {
  const config = deps.config;
  if (!config) throw new Error(DIRECTORY_NOT_CONFIGURED_MESSAGE);
  if (!isAllowedServiceUrl(baseUrl)) throw new Error(MESSAGES.insecure);
  const failure = await timedFetch(
    refusingRedirects(deps.fetch),
    baseUrl + HEARTBEAT_PATH,
    {
      method: "POST",
      headers: {
        "Content-Type": "application/json",
        [HEADER_API_KEY]: apiKey.trim(),
        [HEADER_SECRET]: config.secret,
      },
      body: JSON.stringify(snapshot),
      credentials: "omit",
      referrerPolicy: "no-referrer",
    },
    deps.limitMs,
    async (response) => {
      if (response.ok) return null;
      let body = "";
      try {
        body = await response.text();
      } catch (error) {
        if (error instanceof DOMException && error.name === "AbortError") throw error;
      }
      const excerpt = body.slice(0, REPLY_EXCERPT_LENGTH);
      return `Server replied ${response.status}${excerpt ? `: ${excerpt}` : ""}`;
    },
  );
  if (failure !== null) throw new Error(redactDirectory(failure, config));
}

/** One complete push with its outcome written to the listing settings. */
export async function pushListingOnce(deps: ListingDeps = listingDeps()): Promise<PushOutcome> {
  if (!deps.config) return { ok: false, message: DIRECTORY_NOT_CONFIGURED_MESSAGE };
  const config = deps.config;
  let settings;
  try {
    settings = await deps.storage.getDirectorySyncSettings();
  } catch (error) {
    return { ok: false, message: errorMessage(error, MESSAGES.unreadableSettings) };
  }
  if (!settings.enabled) return { ok: false, message: MESSAGES.disabled };
  const apiKey = (settings.apiKey ?? "").trim();
  if (!apiKey) return { ok: false, message: MESSAGES.noKey };
  const baseUrl = ((settings.serverUrl ?? "") || config.serverUrl).trim().replace(/\/+$/, "");
  const attemptAt = new Date(deps.now()).toISOString();

  try {
    // The snapshot's builder loads with the first push, not with the page.
    const { buildListingSnapshot } = await import("./listingSnapshot");
    const snapshot = await buildListingSnapshot(settings.cafeSlug ?? "", deps);
    if (!snapshot.slug) throw new Error(MESSAGES.noName);
    await postHeartbeat(baseUrl, apiKey, snapshot, deps);
    await deps.storage.updateDirectorySyncSettings({
      lastAttemptAt: attemptAt,
      lastSuccessAt: new Date(deps.now()).toISOString(),
      lastError: null,
    });
    return { ok: true, message: `Sent ${snapshot.availability.length} seat groups.` };
  } catch (error) {
    const message =
      error instanceof TimeoutError
        ? error.message
        : redactDirectory(errorMessage(error), config) || MESSAGES.failed;
    try {
      await deps.storage.updateDirectorySyncSettings({
        lastAttemptAt: attemptAt,
        lastError: message,
      });
    } catch {
      // the next push writes again
    }
    return { ok: false, message };
  }
}

let inFlight = false;

/** `pushListingOnce`, at most one at a time; a call meanwhile is refused at once. */
export async function pushListing(deps?: ListingDeps): Promise<PushOutcome> {
  const resolved = deps ?? listingDeps();
  if (!resolved.isDesktop()) return { ok: false, message: MESSAGES.notDesktop };
  if (inFlight) return { ok: false, message: MESSAGES.inFlight };
  inFlight = true; // set before the first await, so a tick in between is refused
  try {
    return await pushListingOnce(resolved);
  } finally {
    inFlight = false;
  }
}

let started = false;

/** Starts the push timers once per page load, in the desktop host only. */
export function startListingSync(deps?: ListingDeps): void {
  const resolved = deps ?? listingDeps();
  if (started || !resolved.isDesktop()) return;
  started = true;
  setTimeout(() => void pushListing(resolved), LISTING_PUSH_PERIOD_MS);
  setInterval(() => void pushListing(resolved), LISTING_PUSH_PERIOD_MS);
}
