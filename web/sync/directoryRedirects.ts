// The café directory's requests never follow a redirect: following one
// re-sends the request, its secret headers and its body (the whole listing,
// customers' names and numbers included) to whatever address the answer
// names. A redirect fails the request instead.

import type { FetchFn } from "./timedFetch";

export const REDIRECT_MESSAGE = "The directory answered with a redirect.";

export class DirectoryRedirectError extends Error {
  constructor() {
    super(REDIRECT_MESSAGE);
    this.name = "DirectoryRedirectError";
  }
}

/** The statuses fetch would follow. */
const REDIRECT_STATUSES = new Set([301, 302, 303, 307, 308]);

/**
 * `fetchFn` asked not to follow redirects; a redirecting answer (an opaque
 * one in a browser, the 3xx itself elsewhere) fails with
 * `DirectoryRedirectError`.
 */
export function refusingRedirects(fetchFn: FetchFn): FetchFn {
  return async (input, init) => {
    const response = await fetchFn(input, { ...init, redirect: "manual" });
    if (response.type === "opaqueredirect" || REDIRECT_STATUSES.has(response.status)) {
      throw new DirectoryRedirectError();
    }
    return response;
  };
}
