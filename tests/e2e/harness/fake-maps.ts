import {
  corsHeaders,
  sendJson,
  sendText,
  startFakeHttpServer,
  type FakeHttpServer,
} from "./fake-http-server";

// Fakes of the services the café step's maps-link lookup talks to: a
// geocoder that answers searches from a table of places, and a short-link
// host that redirects each short link to a full place link (or drops the
// connection, for a failing link). The full-link host only has to answer.

export interface FakePlace {
  display_name?: string;
  address?: Record<string, string>;
}

export interface FakeGeocoder {
  server: FakeHttpServer;
  /** The answer for a search, by its "q" parameter; unknown queries find nothing. */
  places: Map<string, FakePlace>;
  /** The "q" parameters received, in order. */
  queries(): string[];
  close(): Promise<void>;
}

export async function startFakeGeocoder(): Promise<FakeGeocoder> {
  const places = new Map<string, FakePlace>();
  const server = await startFakeHttpServer((request, response) => {
    if (request.path !== "/search") {
      sendText(request, response, 404, "Not found");
      return;
    }
    const place = places.get(request.query.get("q") ?? "");
    sendJson(request, response, 200, place ? [place] : []);
  });
  return {
    server,
    places,
    queries: () => server.requests.map((r) => r.query.get("q") ?? ""),
    close: () => server.close(),
  };
}

export interface FakeShortLinks {
  server: FakeHttpServer;
  /** Where each short path redirects; a path missing here drops the connection. */
  redirects: Map<string, string>;
  close(): Promise<void>;
}

export async function startFakeShortLinks(): Promise<FakeShortLinks> {
  const redirects = new Map<string, string>();
  const server = await startFakeHttpServer((request, response) => {
    const target = redirects.get(request.path);
    if (!target) {
      response.destroy();
      return;
    }
    response.writeHead(302, { ...corsHeaders(request), Location: target });
    response.end();
  });
  return { server, redirects, close: () => server.close() };
}

/**
 * Where short links lead: answers every path with a small page. The browser
 * follows a redirect without passing the harness's routes again, so a short
 * link's redirect names this fake's loopback address directly.
 */
export function startFakeMapsPlaces(): Promise<FakeHttpServer> {
  return startFakeHttpServer((request, response) =>
    sendText(request, response, 200, "<!doctype html><title>place</title>", "text/html"),
  );
}
