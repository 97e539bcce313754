// Asks the café directory whether another café already uses a name. A build
// without a directory sends nothing and answers "unconfigured".

import { getDirectoryConfig, type DirectoryConfig } from "@/sync/directoryConfig";
import { CHECK_NAME_PATH } from "@/sync/directoryProtocol";
import { refusingRedirects } from "@/sync/directoryRedirects";
import { defaultFetch, timedFetch, type FetchFn } from "@/sync/timedFetch";

/** The time limit of the checks on Continue and at the end of setup. */
export const NAME_CHECK_LIMIT_MS = 8000;

export type CafeNameAnswer = "available" | "taken" | "unconfigured";

export interface NameCheckDeps {
  config?: DirectoryConfig | null;
  fetch?: FetchFn;
}

async function readAnswer(response: Response): Promise<"available" | "taken"> {
  if (!response.ok) throw new Error(`The café directory replied ${response.status}.`);
  const body: unknown = JSON.parse(await response.text());
  const available =
    body !== null && typeof body === "object" && (body as { available?: unknown }).available;
  return available === true ? "available" : "taken";
}

/**
 * One GET of the check path for the trimmed name. Fails on a network error,
 * an unsuccessful status, a redirect, a body that is not JSON or the time
 * limit; a reply without `available: true` counts as taken.
 */
export async function checkCafeName(
  name: string,
  limitMs?: number,
  deps: NameCheckDeps = {},
): Promise<CafeNameAnswer> {
  const config = deps.config === undefined ? getDirectoryConfig() : deps.config;
  if (!config) return "unconfigured";
  const url = `${config.serverUrl}${CHECK_NAME_PATH}?name=${encodeURIComponent(name.trim())}`;
  const fetchFn = refusingRedirects(deps.fetch ?? defaultFetch);
  const init: RequestInit = { method: "GET", credentials: "omit" };
  if (limitMs === undefined) return readAnswer(await fetchFn(url, init));
  return timedFetch(fetchFn, url, init, limitMs, readAnswer);
}
