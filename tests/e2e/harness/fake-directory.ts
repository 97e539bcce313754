import { randomUUID } from "node:crypto";
import {
  corsHeaders,
  sendJson,
  sendText,
  startFakeHttpServer,
  type FakeHttpServer,
  type FakeRequest,
} from "./fake-http-server";

// A fake café directory server: heartbeats, picture uploads and the pictures
// it serves, and the café-name check. Each kind of request can be made to
// answer normally, fail with a status, redirect elsewhere, or hang.

/** The dummy shared secret of the test builds and tests; not a real one. */
export const FAKE_DIRECTORY_SECRET = "0123456789abcdef0123456789abcdef";

export type FakeBehaviour =
  | { kind: "ok" }
  | { kind: "status"; status: number; body?: string }
  | { kind: "redirect"; status: number; location: string }
  | { kind: "hang" };

export interface StoredPicture {
  id: string;
  dataUrl: string;
  /** The decoded bytes and their type, from the data URL. */
  mimeType: string;
  bytes: Buffer;
}

export interface FakeDirectory {
  server: FakeHttpServer;
  origin: string;
  heartbeat: FakeBehaviour;
  upload: FakeBehaviour;
  checkName: FakeBehaviour;
  /** How the pictures it stores are served. */
  picture: FakeBehaviour;
  /** Names (lower case, trimmed) the name check reports as taken. */
  takenNames: Set<string>;
  /** Pictures by id; deleting one makes its address answer 404. */
  pictures: Map<string, StoredPicture>;
  /** The address base written into upload replies; the fake's own origin by default. */
  publicBase: string;
  /** The heartbeat requests, with their parsed bodies. */
  heartbeats(): Array<{ request: FakeRequest; snapshot: Record<string, unknown> }>;
  uploads(): FakeRequest[];
  pictureChecks(): FakeRequest[];
  nameChecks(): FakeRequest[];
  close(): Promise<void>;
}

const PICTURE_PREFIX = "/api/directory/images/";

function decodeDataUrl(dataUrl: string): { mimeType: string; bytes: Buffer } | null {
  const match = /^data:([^;,]+)(;base64)?,(.*)$/s.exec(dataUrl);
  if (!match) return null;
  const [, mimeType = "", base64, payload = ""] = match;
  return {
    mimeType,
    bytes: base64 ? Buffer.from(payload, "base64") : Buffer.from(decodeURIComponent(payload)),
  };
}

export async function startFakeDirectory(): Promise<FakeDirectory> {
  const directory: Partial<FakeDirectory> = {
    heartbeat: { kind: "ok" },
    upload: { kind: "ok" },
    checkName: { kind: "ok" },
    picture: { kind: "ok" },
    takenNames: new Set(),
    pictures: new Map(),
  };
  const fake = directory as FakeDirectory;

  // True when the behaviour answered (or chose never to answer).
  const misbehave = (
    behaviour: FakeBehaviour,
    request: FakeRequest,
    response: Parameters<typeof sendText>[1],
  ): boolean => {
    if (behaviour.kind === "hang") return true;
    if (behaviour.kind === "status") {
      sendText(request, response, behaviour.status, behaviour.body ?? "");
      return true;
    }
    if (behaviour.kind === "redirect") {
      response.writeHead(behaviour.status, {
        ...corsHeaders(request),
        Location: behaviour.location,
      });
      response.end();
      return true;
    }
    return false;
  };

  const server = await startFakeHttpServer((request, response) => {
    if (request.method === "POST" && request.path === "/api/directory/heartbeat") {
      if (misbehave(fake.heartbeat, request, response)) return;
      response.writeHead(204, { "Access-Control-Allow-Origin": request.headers.origin ?? "*" });
      response.end();
      return;
    }
    if (request.method === "POST" && request.path === "/api/directory/image-upload") {
      if (misbehave(fake.upload, request, response)) return;
      let dataUrl = "";
      try {
        dataUrl = String((JSON.parse(request.body) as { dataUrl?: unknown }).dataUrl ?? "");
      } catch {
        // answered below
      }
      const decoded = decodeDataUrl(dataUrl);
      if (!decoded) {
        sendJson(request, response, 400, { message: "The picture could not be read." });
        return;
      }
      const id = randomUUID();
      fake.pictures.set(id, { id, dataUrl, ...decoded });
      sendJson(request, response, 200, { url: `${fake.publicBase}${PICTURE_PREFIX}${id}` });
      return;
    }
    if (request.method === "GET" && request.path.startsWith(PICTURE_PREFIX)) {
      if (misbehave(fake.picture, request, response)) return;
      const picture = fake.pictures.get(request.path.slice(PICTURE_PREFIX.length));
      if (!picture) sendText(request, response, 404, "Not found");
      else sendText(request, response, 200, picture.bytes, picture.mimeType);
      return;
    }
    if (request.method === "GET" && request.path === "/api/cafes/check-name") {
      if (misbehave(fake.checkName, request, response)) return;
      const name = (request.query.get("name") ?? "").trim().toLowerCase();
      sendJson(request, response, 200, { available: !fake.takenNames.has(name) });
      return;
    }
    sendText(request, response, 404, "Not found");
  });

  fake.server = server;
  fake.origin = server.origin;
  fake.publicBase = server.origin;
  const byPath = (test: (r: FakeRequest) => boolean) => () => server.requests.filter(test);
  fake.heartbeats = () =>
    server.requests
      .filter((r) => r.path === "/api/directory/heartbeat")
      .map((request) => {
        let snapshot: Record<string, unknown> = {};
        try {
          snapshot = JSON.parse(request.body) as Record<string, unknown>;
        } catch {
          // an undecodable body stays empty; the test sees it
        }
        return { request, snapshot };
      });
  fake.uploads = byPath((r) => r.path === "/api/directory/image-upload");
  fake.pictureChecks = byPath((r) => r.path.startsWith(PICTURE_PREFIX));
  fake.nameChecks = byPath((r) => r.path === "/api/cafes/check-name");
  fake.close = () => server.close();
  return fake;
}
