// Ordered route tables: each route says whether it takes a path and how to
// serve it. The first route that takes the path wins, so a table lists its
// fixed paths ("bookings/active") before the prefix that would also take them
// ("bookings/<id>").

export interface RouteRequest {
  /** The path after "/api/", query string included. */
  path: string;
  /** The path before any "?". */
  pathname: string;
  /** `pathname` split at "/", each segment then URL-decoded once (so "A%2FB" is one segment "A/B"). */
  segments: string[];
  /** The query string read with the standard URL query syntax. */
  query: URLSearchParams;
  body: unknown;
}

export interface Route {
  /** How the route matches, for messages and tests: "exact x", "prefix x/" or "pattern a/:b". */
  describe: string;
  takes(request: RouteRequest): boolean;
  serve(request: RouteRequest): Promise<unknown>;
}

type Serve = (request: RouteRequest) => Promise<unknown> | unknown;

/** The path without a leading "/api/". */
export function stripApiPrefix(path: string): string {
  return path.startsWith("/api/") ? path.slice("/api/".length) : path;
}

export function parseRequest(path: string, body?: unknown): RouteRequest {
  const queryAt = path.indexOf("?");
  const pathname = queryAt < 0 ? path : path.slice(0, queryAt);
  const query = new URLSearchParams(queryAt < 0 ? "" : path.slice(queryAt + 1));
  // Split first, then decode: an encoded "/" stays inside its segment. This is
  // the only place segments are decoded, so none is decoded twice.
  const segments = pathname.split("/").map(decodeSegment);
  return { path, pathname, segments, query, body };
}

function route(describe: string, takes: (r: RouteRequest) => boolean, serve: Serve): Route {
  return { describe, takes, serve: async (request) => serve(request) };
}

/** Serves exactly these paths (query string included, so "x?y" is not "x"). */
export function exact(paths: string | string[], serve: Serve): Route {
  const list = Array.isArray(paths) ? paths : [paths];
  return route(`exact ${list.join(", ")}`, (r) => list.includes(r.path), serve);
}

/** Serves every path that begins with the prefix (a route with query parameters, or "<x>/<id>"). */
export function prefix(start: string, serve: Serve): Route {
  return route(`prefix ${start}`, (r) => r.path.startsWith(start), serve);
}

/**
 * Serves paths whose segments fit the template: ":name" stands for any one
 * segment, every other segment must be equal, and the counts must match.
 */
export function pattern(template: string, serve: Serve): Route {
  const parts = template.split("/");
  return route(
    `pattern ${template}`,
    (r) =>
      r.segments.length === parts.length &&
      parts.every((part, i) => part.startsWith(":") || part === r.segments[i]),
    serve,
  );
}

/** The first route of the table that takes the path, or undefined. */
export function findRoute(table: readonly Route[], request: RouteRequest): Route | undefined {
  return table.find((candidate) => candidate.takes(request));
}

/** The segment at that index, or empty text. */
export function segment(request: RouteRequest, index: number): string {
  return request.segments[index] ?? "";
}

/** URL-decodes a path segment; a malformed escape leaves the text as it stands. */
function decodeSegment(text: string): string {
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
}
