import { createServer, type IncomingMessage, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";

// A stand-in for an outside service (the café directory, a geocoder, a
// short-link host), listening on 127.0.0.1 at an ephemeral port. It records
// every request, answers CORS preflights itself and adds the CORS headers to
// every answer, so the page can read replies the way it reads the real
// service's. Runs in the test process.

export interface FakeRequest {
  method: string;
  /** Path and query as sent. */
  url: string;
  /** The path alone. */
  path: string;
  query: URLSearchParams;
  /** Header names in lower case. */
  headers: Record<string, string>;
  body: string;
  /** Date.now() when the request's body had arrived. */
  receivedAt: number;
}

/** Answers one request; may also never answer (a hanging service). */
export type FakeHandler = (request: FakeRequest, response: ServerResponse) => void | Promise<void>;

export interface FakeHttpServer {
  /** "http://127.0.0.1:<port>" */
  origin: string;
  /** Every request but the preflights, in order of arrival. */
  requests: FakeRequest[];
  /** The OPTIONS preflights. */
  preflights: FakeRequest[];
  /** Replaces the handler for the requests that follow. */
  setHandler(handler: FakeHandler): void;
  close(): Promise<void>;
}

export function corsHeaders(request: FakeRequest): Record<string, string> {
  return {
    "Access-Control-Allow-Origin": request.headers.origin ?? "*",
    "Access-Control-Allow-Methods": "GET, POST, PUT, PATCH, DELETE, OPTIONS",
    "Access-Control-Allow-Headers":
      request.headers["access-control-request-headers"] ?? "Content-Type",
    "Access-Control-Max-Age": "600",
    Vary: "Origin",
  };
}

/** Writes a JSON answer with the CORS headers. */
export function sendJson(
  request: FakeRequest,
  response: ServerResponse,
  status: number,
  body: unknown,
): void {
  response.writeHead(status, { ...corsHeaders(request), "Content-Type": "application/json" });
  response.end(JSON.stringify(body));
}

/** Writes a plain answer with the CORS headers. */
export function sendText(
  request: FakeRequest,
  response: ServerResponse,
  status: number,
  body: string | Buffer = "",
  contentType = "text/plain; charset=utf-8",
): void {
  response.writeHead(status, { ...corsHeaders(request), "Content-Type": contentType });
  response.end(body);
}

function readRequest(message: IncomingMessage): Promise<FakeRequest> {
  return new Promise((resolve, reject) => {
    const chunks: Buffer[] = [];
    message.on("data", (chunk: Buffer) => chunks.push(chunk));
    message.on("error", reject);
    message.on("end", () => {
      const url = message.url ?? "/";
      const parsed = new URL(url, "http://fake.invalid");
      const headers: Record<string, string> = {};
      for (const [name, value] of Object.entries(message.headers)) {
        if (value !== undefined) headers[name] = Array.isArray(value) ? value.join(", ") : value;
      }
      resolve({
        method: message.method ?? "GET",
        url,
        path: parsed.pathname,
        query: parsed.searchParams,
        headers,
        body: Buffer.concat(chunks).toString("utf8"),
        receivedAt: Date.now(),
      });
    });
  });
}

export async function startFakeHttpServer(initial: FakeHandler): Promise<FakeHttpServer> {
  let handler = initial;
  const requests: FakeRequest[] = [];
  const preflights: FakeRequest[] = [];
  const server = createServer((message, response) => {
    void readRequest(message).then(
      async (request) => {
        if (request.method === "OPTIONS") {
          preflights.push(request);
          response.writeHead(204, corsHeaders(request));
          response.end();
          return;
        }
        requests.push(request);
        try {
          await handler(request, response);
        } catch (error) {
          if (!response.headersSent) sendText(request, response, 500, String(error));
        }
      },
      () => response.destroy(),
    );
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address() as AddressInfo;
  return {
    origin: `http://127.0.0.1:${port}`,
    requests,
    preflights,
    setHandler(next) {
      handler = next;
    },
    close() {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(() => resolve()));
    },
  };
}
