// Turns what the owner pasted in the maps-link field (a full place link, a
// short link or any text) into address fields, through the geocoding
// service. A short link is first expanded by following its redirects; only
// links on the configured short-link hosts are fetched, over https, without
// credentials or referrer, and nothing of the reply is shown but its final
// address's place text.

import { defaultFetch, timedFetch, type FetchFn } from "@/sync/timedFetch";
import { fallbackCitiesByCountry, fallbackStatesByCountry } from "./fallbackLocations";
import { geocodingSearchUrl, mapsShortLinkHosts } from "./lookupSettings";
import type { WizardState } from "./wizardState";

export const LOOKUP_LIMIT_MS = 8000;

export type LookupFields = Partial<
  Pick<WizardState, "address" | "city" | "cityOther" | "state" | "stateOther" | "pincode">
>;

export interface LookupOutcome {
  /** Whether the wizard may leave the café step. */
  proceed: boolean;
  fields: LookupFields;
  toast: { title: string; description: string };
}

export interface LookupDeps {
  fetch?: FetchFn;
  geocodingUrl?: string | null;
  shortLinkHosts?: readonly string[];
  limitMs?: number;
}

const SCHEME = /^https?:\/\//i;

/**
 * The https address to fetch when `text` is a short link: its host (before
 * the first "/", after an optional http or https scheme) is exactly one of
 * `hosts`. Null otherwise.
 */
export function shortLinkAddress(text: string, hosts: readonly string[]): string | null {
  const rest = text.trim().replace(SCHEME, "");
  const slash = rest.indexOf("/");
  if (slash <= 0) return null;
  const host = rest.slice(0, slash).toLowerCase();
  if (!hosts.includes(host)) return null;
  return `https://${host}${rest.slice(slash)}`;
}

function parseWebAddress(text: string): URL | null {
  try {
    const url = new URL(text);
    return url.protocol === "http:" || url.protocol === "https:" ? url : null;
  } catch {
    return null;
  }
}

function firstParam(url: URL, names: readonly string[]): string {
  for (const name of names) {
    const value = url.searchParams.get(name);
    if (value) return value;
  }
  return "";
}

/**
 * The place text of a link: its "q", "query" or "destination" parameter,
 * else its path with "+" read as a space, percent-decoded, cut at the first
 * "@" that starts the map coordinates, trimmed. Text that is not a web
 * address (or does not decode) is the place text itself.
 */
export function extractPlaceQuery(text: string): string {
  const url = parseWebAddress(text);
  if (!url) return text;
  const param = firstParam(url, ["q", "query", "destination"]);
  let place: string;
  try {
    place = param || decodeURIComponent(url.pathname.replace(/\+/g, " "));
  } catch {
    return text;
  }
  return place.replace(/@[0-9.,-].*$/s, "").trim();
}

/** The plainer reading used when the lookup failed: "q" or "query", else the path. */
export function simplePlaceQuery(text: string): string {
  const url = parseWebAddress(text);
  if (!url) return text;
  const param = firstParam(url, ["q", "query"]);
  if (param) return param.replace(/\+/g, " ").trim();
  try {
    return decodeURIComponent(url.pathname).replace(/\+/g, " ").trim();
  } catch {
    return text;
  }
}

interface Place {
  display_name?: unknown;
  address?: Record<string, unknown>;
}

const text = (value: unknown): string => (typeof value === "string" ? value.trim() : "");

function pick(name: string, list: readonly string[]): { value: string; other: string } {
  if (name && list.includes(name) && name !== "Other") return { value: name, other: "" };
  if (name) return { value: "Other", other: name };
  return { value: "", other: "" };
}

const STAY_TEXT = "Please paste the full Google Maps URL or enter the café name and area.";

export async function lookupMapsLink(
  linkText: string,
  country: string,
  deps: LookupDeps = {},
): Promise<LookupOutcome> {
  let link = linkText.trim();
  if (link === "") {
    return {
      proceed: false,
      fields: {},
      toast: {
        title: "Add a Google Maps link",
        description: "Paste the café location link first.",
      },
    };
  }
  const fetchFn = deps.fetch ?? defaultFetch;
  const hosts = deps.shortLinkHosts ?? mapsShortLinkHosts;
  const geocodingUrl = deps.geocodingUrl === undefined ? geocodingSearchUrl : deps.geocodingUrl;
  const limitMs = deps.limitMs ?? LOOKUP_LIMIT_MS;
  const isShort = () => shortLinkAddress(link, hosts) !== null;

  let place: Place | undefined;
  let placeQuery = link;
  try {
    const shortAddress = shortLinkAddress(link, hosts);
    if (shortAddress) {
      const finalUrl = await timedFetch(
        fetchFn,
        shortAddress,
        { method: "GET", redirect: "follow", credentials: "omit", referrerPolicy: "no-referrer" },
        limitMs,
        async (response) => {
          void response.body?.cancel().catch(() => {});
          return response.url;
        },
      );
      const lower = finalUrl.toLowerCase();
      if (finalUrl && !hosts.some((host) => lower.includes(host))) link = finalUrl;
    }
    placeQuery = extractPlaceQuery(link);
    if (!geocodingUrl) throw new Error("No geocoding service is configured in this build.");
    const query = `format=jsonv2&addressdetails=1&limit=1&q=${encodeURIComponent(placeQuery)}`;
    const body = await timedFetch(
      fetchFn,
      `${geocodingUrl}?${query}`,
      { method: "GET", credentials: "omit", referrerPolicy: "no-referrer" },
      limitMs,
      async (response) => {
        if (!response.ok) throw new Error(`The geocoding service replied ${response.status}.`);
        return JSON.parse(await response.text()) as unknown;
      },
    );
    const first: unknown = Array.isArray(body) ? body[0] : undefined;
    place = first !== null && typeof first === "object" ? (first as Place) : undefined;
  } catch (error) {
    console.warn("Maps link lookup failed:", error);
    if (isShort()) {
      return {
        proceed: false,
        fields: {},
        toast: { title: "Could not read this Maps link", description: STAY_TEXT },
      };
    }
    return {
      proceed: true,
      fields: { address: simplePlaceQuery(link) },
      toast: {
        title: "Location link saved",
        description: "Automatic lookup was unavailable, but the Google Maps link is saved.",
      },
    };
  }

  if (!place) {
    if (isShort()) {
      return {
        proceed: false,
        fields: {},
        toast: { title: "Could not expand this Maps link", description: STAY_TEXT },
      };
    }
    return {
      proceed: true,
      fields: { address: placeQuery },
      toast: {
        title: "Location link saved",
        description: "The link was accepted; address details were not available automatically.",
      },
    };
  }

  const address =
    place.address && typeof place.address === "object"
      ? place.address
      : ({} as Record<string, unknown>);
  const cityName =
    [address.city, address.town, address.village, address.municipality].map(text).find(Boolean) ??
    "";
  const city = pick(cityName, fallbackCitiesByCountry(country));
  const state = pick(text(address.state), fallbackStatesByCountry(country));
  return {
    proceed: true,
    fields: {
      address: text(place.display_name) || placeQuery,
      city: city.value,
      cityOther: city.other,
      state: state.value,
      stateOther: state.other,
      pincode: text(address.postcode),
    },
    toast: {
      title: "Location found",
      description: "Address and PIN code were filled automatically.",
    },
  };
}
