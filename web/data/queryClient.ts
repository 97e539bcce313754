// The page's one query cache. Entries stay fresh for 30 s, are fetched again
// when the window regains focus (its focus event as well as a change of
// visibility), and failed reads and writes are not retried. Page script
// thread only.

import { QueryClient, focusManager } from "@tanstack/react-query";
import { createDefaultQueryFn } from "./defaultQueryFn";

export const QUERY_STALE_TIME_MS = 30_000;

/** Makes the cache treat the window's focus event like a return to visibility. */
export function listenForWindowFocus(): void {
  focusManager.setEventListener((handleFocus) => {
    if (typeof window === "undefined" || !window.addEventListener) return undefined;
    const listener = (): void => handleFocus();
    window.addEventListener("visibilitychange", listener, false);
    window.addEventListener("focus", listener, false);
    return () => {
      window.removeEventListener("visibilitychange", listener);
      window.removeEventListener("focus", listener);
    };
  });
}

export function createQueryClient(): QueryClient {
  return new QueryClient({
    defaultOptions: {
      queries: {
        queryFn: createDefaultQueryFn({ on401: "throw" }),
        staleTime: QUERY_STALE_TIME_MS,
        refetchOnWindowFocus: true,
        refetchInterval: false,
        retry: false,
      },
      mutations: { retry: false },
    },
  });
}

listenForWindowFocus();

export const queryClient = createQueryClient();
