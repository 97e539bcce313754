// A request with a time limit. When the limit passes first, the request is
// aborted and the call fails with `TimeoutError`, whose message is the one
// the interface shows.

export const TIMEOUT_MESSAGE = "The server did not answer in time.";

export type FetchFn = (input: string, init?: RequestInit) => Promise<Response>;

export class TimeoutError extends Error {
  constructor() {
    super(TIMEOUT_MESSAGE);
    this.name = "TimeoutError";
  }
}

/** The page's own fetch, looked up at call time (tests replace it). */
export const defaultFetch: FetchFn = (input, init) => globalThis.fetch(input, init);

/**
 * `fetchFn(url, init)` aborted after `limitMs`. The limit covers the
 * response headers and, through `readBody`, the body as well; the timer is
 * cleared however the call ends.
 */
export async function timedFetch<T>(
  fetchFn: FetchFn,
  url: string,
  init: RequestInit,
  limitMs: number,
  readBody: (response: Response) => Promise<T>,
): Promise<T> {
  const controller = new AbortController();
  let timedOut = false;
  let timer: ReturnType<typeof setTimeout> | undefined;
  // Also rejects on its own, for a fetch that does not heed the signal.
  const limit = new Promise<never>((_, reject) => {
    timer = setTimeout(() => {
      timedOut = true;
      controller.abort();
      reject(new TimeoutError());
    }, limitMs);
  });
  const attempt = (async () => {
    const response = await fetchFn(url, { ...init, signal: controller.signal });
    return readBody(response);
  })();
  attempt.catch(() => {});
  try {
    return await Promise.race([attempt, limit]);
  } catch (error) {
    if (timedOut) throw new TimeoutError();
    throw error;
  } finally {
    clearTimeout(timer);
  }
}
