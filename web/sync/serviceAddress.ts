// Which outside addresses the page may talk to: https everywhere, plain http
// only to this computer (a developer's or a test's local server).

const LOOPBACK_HOSTS = new Set(["127.0.0.1", "localhost", "[::1]"]);

function parse(text: string): URL | null {
  try {
    return new URL(text.trim());
  } catch {
    return null;
  }
}

function secureOrLoopback(url: URL): boolean {
  if (url.protocol === "https:") return true;
  return url.protocol === "http:" && LOOPBACK_HOSTS.has(url.hostname.toLowerCase());
}

/** True for an absolute https address, or an http one on a loopback host. */
export function isAllowedServiceUrl(text: string): boolean {
  const url = parse(text);
  return url !== null && url.username === "" && url.password === "" && secureOrLoopback(url);
}

/**
 * The origin ("https://host[:port]") of a service base address, or null when
 * the text is not an allowed address or carries more than scheme and host
 * (a path other than "/", a query, a fragment or credentials).
 */
export function parseServiceOrigin(text: string): string | null {
  const url = parse(text);
  if (!url || !isAllowedServiceUrl(url.href)) return null;
  if (url.pathname.replace(/\/+$/, "") !== "" || url.search !== "" || url.hash !== "") return null;
  return url.origin;
}

/** The origin of an absolute address, or null when it does not parse. */
export function originOf(text: string): string | null {
  return parse(text)?.origin ?? null;
}
