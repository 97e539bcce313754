// The local API: pages address their data as "/api/..." paths and this layer
// serves them in-process from the route tables. Every write is followed by
// its activity entry before the call returns. Page script thread only.

import { handleDeleteRequest } from "./routes/deleteRoutes";
import { handleGetRequest } from "./routes/getRoutes";
import { handlePatchRequest } from "./routes/patchRoutes";
import { handlePostRequest } from "./routes/postRoutes";
import { stripApiPrefix } from "./routes/routeTable";
import { logMutationActivity } from "./mutationActivity";

export { handleGetRequest, handlePostRequest, handlePatchRequest, handleDeleteRequest };
export { stripApiPrefix };

/**
 * Serves one request. GET gives the read's result (undefined for a path no
 * route serves); POST, PATCH, PUT and DELETE give the handler's result once
 * the activity entry is written. A failure reaches the caller unchanged and
 * writes no entry; so does a write to a path no route serves.
 */
export async function apiRequest(method: string, path: string, body?: unknown): Promise<unknown> {
  const stripped = stripApiPrefix(path);
  const verb = method.toUpperCase();
  let result: unknown;
  switch (verb) {
    case "GET":
      return handleGetRequest(stripped);
    case "POST":
      result = await handlePostRequest(stripped, body);
      break;
    case "PATCH":
    case "PUT":
      result = await handlePatchRequest(stripped, body);
      break;
    case "DELETE":
      result = await handleDeleteRequest(stripped);
      break;
    default:
      throw new Error(`Unsupported method: ${method}`);
  }
  await logMutationActivity(verb, stripped, body);
  return result;
}
