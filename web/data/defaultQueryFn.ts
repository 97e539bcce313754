// The query function for entries keyed by a local API path: the key's
// elements joined with "/" are read through the GET route table.

import type { QueryFunction } from "@tanstack/react-query";
import { handleGetRequest } from "./routes/getRoutes";
import { stripApiPrefix } from "./routes/routeTable";

export interface DefaultQueryFnOptions {
  /** Accepted for the pages' calls; an authorisation failure cannot happen in-process. */
  on401?: "throw" | "returnNull";
}

export function createDefaultQueryFn(_options: DefaultQueryFnOptions = {}): QueryFunction<unknown> {
  return async ({ queryKey }) => {
    const path = stripApiPrefix(queryKey.join("/"));
    // The cache holds no undefined: an unserved path is held as null, not as an error.
    return (await handleGetRequest(path)) ?? null;
  };
}
