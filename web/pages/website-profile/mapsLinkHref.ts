// The address "Open in Google Maps" opens for the link typed in the
// profile: an https link as it is, an http link or one pasted without its
// scheme ("maps.app.goo.gl/...") as the same address over https. Anything
// else (another scheme, text that is no web address) gets no link.

const HTTP_SCHEME = /^http:\/\//i;
const ANY_SCHEME = /^[a-z][a-z0-9+.-]*:/i;
/** A host name with a dot, then the end, a path, a query or a fragment. */
const BARE_HOST = /^[a-z0-9-]+(\.[a-z0-9-]+)+(:\d+)?([/?#]|$)/i;

export function mapsLinkHref(text: string): string | null {
  const link = text.trim();
  if (link === "" || /\s/.test(link)) return null;
  let candidate: string;
  if (HTTP_SCHEME.test(link)) candidate = link.replace(HTTP_SCHEME, "https://");
  else if (ANY_SCHEME.test(link) && !BARE_HOST.test(link)) candidate = link;
  else if (BARE_HOST.test(link)) candidate = `https://${link}`;
  else return null;
  try {
    const url = new URL(candidate);
    return url.protocol === "https:" && url.hostname !== "" ? url.href : null;
  } catch {
    return null;
  }
}
