import { describe, expect, it, vi } from "vitest";
import {
  extractPlaceQuery,
  lookupMapsLink,
  shortLinkAddress,
  simplePlaceQuery,
} from "./mapsLinkLookup";

const HOSTS = ["maps.app.goo.gl", "goo.gl"];

describe("place text of a maps link", () => {
  it.each([
    [
      "https://www.google.com/maps/place/Pixel+Harbour+Kalyan/@19.2437,73.1355,17z/data=x",
      "/maps/place/Pixel Harbour Kalyan/",
    ],
    ["https://www.google.com/maps/search/?api=1&query=Pixel%20Harbour", "Pixel Harbour"],
    ["https://maps.google.com/?q=Pixel+Harbour&query=Other", "Pixel Harbour"],
    ["https://maps.google.com/dir/?q=&destination=Pixel+Harbour", "Pixel Harbour"],
    ["https://maps.google.com/place/Caf%C3%A9+Zone", "/place/Café Zone"],
    ["https://maps.google.com/place/100%+Arcade", "https://maps.google.com/place/100%+Arcade"],
    ["Pixel Harbour, Kalyan West", "Pixel Harbour, Kalyan West"],
    ["mailto:owner@example.com", "mailto:owner@example.com"],
  ])("extractPlaceQuery(%s) is %j", (text, query) => {
    expect(extractPlaceQuery(text)).toBe(query);
  });

  it.each([
    [
      "https://www.google.com/maps/place/Pixel+Harbour/@19.2,73.1",
      "/maps/place/Pixel Harbour/@19.2,73.1",
    ],
    ["https://maps.google.com/?destination=Pixel+Harbour", "/"],
    ["Pixel Harbour", "Pixel Harbour"],
  ])("simplePlaceQuery(%s) is %j", (text, query) => {
    expect(simplePlaceQuery(text)).toBe(query);
  });

  it.each([
    ["maps.app.goo.gl/abc", "https://maps.app.goo.gl/abc"],
    ["HTTP://Maps.App.Goo.GL/abc?x=1", "https://maps.app.goo.gl/abc?x=1"],
    ["https://goo.gl/maps/xyz", "https://goo.gl/maps/xyz"],
    ["https://maps.app.goo.gl.example.com/abc", null],
    ["https://user@goo.gl/abc", null],
    ["goo.gl", null],
    ["ftp://goo.gl/abc", null],
  ])("shortLinkAddress(%s) is %s", (text, address) => {
    expect(shortLinkAddress(text, HOSTS)).toBe(address);
  });
});

type Reply = { url?: string; status?: number; body?: unknown } | Error;

/** A fetch that answers each address from the table, recording what it was asked. */
function fakeFetch(replies: Record<string, Reply>) {
  const calls: Array<{ url: string; init?: RequestInit }> = [];
  const fetch = async (url: string, init?: RequestInit) => {
    calls.push({ url, init });
    const key = Object.keys(replies).find((prefix) => url.startsWith(prefix));
    const reply = key ? replies[key]! : new Error("no route");
    if (reply instanceof Error) throw reply;
    const response = new Response(JSON.stringify(reply.body ?? []), {
      status: reply.status ?? 200,
    });
    Object.defineProperty(response, "url", { value: reply.url ?? url });
    return response;
  };
  return { fetch, calls };
}

const GEOCODER = "https://geo.example/search";
const place = {
  display_name: "Pixel Harbour, Kalyan, Maharashtra, 421301, India",
  address: { town: "Kalyan", state: "Maharashtra", postcode: "421301" },
};

describe("lookupMapsLink", () => {
  const run = (text: string, replies: Record<string, Reply>, country = "India") => {
    const fake = fakeFetch(replies);
    const outcome = lookupMapsLink(text, country, {
      fetch: fake.fetch,
      geocodingUrl: GEOCODER,
      shortLinkHosts: HOSTS,
    });
    return { outcome, calls: fake.calls };
  };

  it("asks for an empty link and sends nothing", async () => {
    const { outcome, calls } = run("   ", {});
    expect(await outcome).toMatchObject({
      proceed: false,
      toast: { title: "Add a Google Maps link" },
    });
    expect(calls).toEqual([]);
  });

  it("fills the fields from the first place and selects listed names directly", async () => {
    const { outcome, calls } = run("Pixel Harbour Kalyan", { [GEOCODER]: { body: [place] } });
    expect(await outcome).toEqual({
      proceed: true,
      fields: {
        address: place.display_name,
        city: "Kalyan",
        cityOther: "",
        state: "Maharashtra",
        stateOther: "",
        pincode: "421301",
      },
      toast: {
        title: "Location found",
        description: "Address and PIN code were filled automatically.",
      },
    });
    expect(calls[0]!.url).toBe(
      `${GEOCODER}?format=jsonv2&addressdetails=1&limit=1&q=Pixel%20Harbour%20Kalyan`,
    );
    expect(calls[0]!.init).toMatchObject({ credentials: "omit" });
  });

  it("keeps the country and puts unlisted names under Other; a place without postcode empties the PIN", async () => {
    const abroad = { display_name: "", address: { city: "Lisbon", state: "Lisboa" } };
    const { outcome } = run("Pixel Harbour Lisbon", { [GEOCODER]: { body: [abroad] } });
    expect((await outcome).fields).toEqual({
      address: "Pixel Harbour Lisbon",
      city: "Other",
      cityOther: "Lisbon",
      state: "Other",
      stateOther: "Lisboa",
      pincode: "",
    });
  });

  it("expands a short link by its final address, without credentials or referrer", async () => {
    const full = "https://www.google.com/maps/place/Pixel+Harbour/@19.2,73.1,17z";
    const { outcome, calls } = run("maps.app.goo.gl/abc", {
      "https://maps.app.goo.gl/": { url: full },
      [GEOCODER]: { body: [place] },
    });
    expect((await outcome).proceed).toBe(true);
    expect(calls[0]).toMatchObject({
      url: "https://maps.app.goo.gl/abc",
      init: { redirect: "follow", credentials: "omit", referrerPolicy: "no-referrer" },
    });
    expect(calls[1]!.url).toContain(`q=${encodeURIComponent("/maps/place/Pixel Harbour/")}`);
  });

  it.each<[string, string, Record<string, Reply>, boolean, string, string | undefined]>([
    [
      "a short link that cannot be fetched",
      "maps.app.goo.gl/abc",
      {},
      false,
      "Could not read this Maps link",
      undefined,
    ],
    [
      "a short link that leads to another short link and finds nothing",
      "maps.app.goo.gl/abc",
      { "https://maps.app.goo.gl/": { url: "https://goo.gl/xyz" }, [GEOCODER]: { body: [] } },
      false,
      "Could not expand this Maps link",
      undefined,
    ],
    [
      "a full link that finds nothing",
      "https://maps.google.com/?q=Pixel+Harbour",
      { [GEOCODER]: { body: [] } },
      true,
      "Location link saved",
      "Pixel Harbour",
    ],
    [
      "a geocoder that fails",
      "https://maps.google.com/place/Pixel+Harbour/@19.2,73.1",
      { [GEOCODER]: { status: 503 } },
      true,
      "Location link saved",
      "/place/Pixel Harbour/@19.2,73.1",
    ],
  ])("%s", async (_case, text, replies, proceed, title, address) => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const outcome = await run(text, replies).outcome;
    expect(outcome.proceed).toBe(proceed);
    expect(outcome.toast.title).toBe(title);
    expect(outcome.fields.address).toBe(address);
    vi.restoreAllMocks();
  });

  it("gives up on a geocoder that does not answer", async () => {
    vi.useFakeTimers();
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const never = () => new Promise<Response>(() => {});
    const outcome = lookupMapsLink("maps.app.goo.gl/abc", "India", {
      fetch: never,
      geocodingUrl: GEOCODER,
      shortLinkHosts: HOSTS,
      limitMs: 8000,
    });
    await vi.advanceTimersByTimeAsync(8000);
    expect(await outcome).toMatchObject({
      proceed: false,
      toast: { title: "Could not read this Maps link" },
    });
    vi.useRealTimers();
    vi.restoreAllMocks();
  });
});
