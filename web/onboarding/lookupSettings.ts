// Build settings of the café step's outside services: the geocoding search
// address and the maps service's short-link hosts. Both are read from the
// environment when the page is built (VITE_KORVINEL_GEOCODING_URL,
// VITE_KORVINEL_MAPS_SHORT_LINK_HOSTS, comma-separated); the public defaults
// below serve when they are not set. An address that is not https (or http
// to this computer) is refused, which leaves the lookup without a geocoder.

import { isAllowedServiceUrl } from "@/sync/serviceAddress";

export const DEFAULT_GEOCODING_SEARCH_URL = "https://nominatim.openstreetmap.org/search";
export const DEFAULT_MAPS_SHORT_LINK_HOSTS: readonly string[] = [
  "maps.app.goo.gl",
  "app.goo.gl",
  "goo.gl",
];

/** The geocoding address from a raw build value; null when it is not allowed. */
export function geocodingUrlFrom(raw: unknown): string | null {
  const text =
    typeof raw === "string" && raw.trim() !== "" ? raw.trim() : DEFAULT_GEOCODING_SEARCH_URL;
  if (!isAllowedServiceUrl(text)) return null;
  const url = new URL(text);
  if (url.search !== "" || url.hash !== "") return null;
  return url.href;
}

const HOST_PATTERN = /^[a-z0-9]([a-z0-9-]*[a-z0-9])?(\.[a-z0-9]([a-z0-9-]*[a-z0-9])?)*(:\d{1,5})?$/;

/** The short-link hosts from a raw build value (lower case, plain host names). */
export function shortLinkHostsFrom(raw: unknown): string[] {
  if (typeof raw !== "string" || raw.trim() === "") return [...DEFAULT_MAPS_SHORT_LINK_HOSTS];
  return raw
    .split(",")
    .map((host) => host.trim().toLowerCase())
    .filter((host) => HOST_PATTERN.test(host));
}

export const geocodingSearchUrl: string | null = geocodingUrlFrom(
  import.meta.env.VITE_KORVINEL_GEOCODING_URL,
);

export const mapsShortLinkHosts: readonly string[] = shortLinkHostsFrom(
  import.meta.env.VITE_KORVINEL_MAPS_SHORT_LINK_HOSTS,
);
