// Route tables are ordered lists of path patterns; a pattern matches the whole
// path, ignoring letter case, with an optional trailing "/". The first match
// wins and a table ends with its fallback.

export interface RouteEntry<T> {
  paths: readonly string[];
  target: T;
}

function normalise(path: string): string {
  const withoutQuery = path.split(/[?#]/, 1)[0] ?? "";
  const lower = withoutQuery.toLowerCase();
  return lower.length > 1 && lower.endsWith("/") ? lower.slice(0, -1) : lower;
}

export function pathMatches(pattern: string, path: string): boolean {
  return normalise(pattern) === normalise(path);
}

/** The target of the first entry with a matching path, else the fallback. */
export function matchRoute<T>(path: string, table: readonly RouteEntry<T>[], fallback: T): T {
  const entry = table.find((candidate) =>
    candidate.paths.some((pattern) => pathMatches(pattern, path)),
  );
  return entry ? entry.target : fallback;
}
