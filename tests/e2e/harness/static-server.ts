import { readdirSync, readFileSync, statSync } from "node:fs";
import { createServer, type IncomingMessage, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";
import path from "node:path";

// Serves the built page the way the desktop host's asset server does: from a
// table of files keyed by their path below the build folder, with the same
// fallback chain, so that every unknown path (page routes and "/api/..."
// alike) answers the start document with success status.
//
// The table is read once when the server starts. Request paths are only
// ever looked up in it, never joined onto the folder, so no request can
// reach a file outside the build.

export interface ServedRequest {
  method: string;
  /** The request path as sent, before decoding. */
  rawPath: string;
  /** The table key that answered it. */
  servedKey: string;
}

export interface StaticServer {
  /** "http://127.0.0.1:<port>" */
  origin: string;
  /** Every request answered so far, in order. */
  requests: ServedRequest[];
  close(): Promise<void>;
}

const contentTypes: Record<string, string> = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".png": "image/png",
  ".jpg": "image/jpeg",
  ".jpeg": "image/jpeg",
  ".svg": "image/svg+xml",
  ".webp": "image/webp",
  ".ico": "image/x-icon",
  ".woff": "font/woff",
  ".woff2": "font/woff2",
  ".wasm": "application/wasm",
};

export function contentTypeFor(key: string): string {
  return contentTypes[path.extname(key).toLowerCase()] ?? "application/octet-stream";
}

/** Every file below `root`, keyed "/relative/path" with forward slashes. */
export function readAssetTable(root: string): Map<string, Buffer> {
  const table = new Map<string, Buffer>();
  const walk = (dir: string, prefix: string) => {
    for (const name of readdirSync(dir)) {
      const full = path.join(dir, name);
      const key = `${prefix}/${name}`;
      if (statSync(full).isDirectory()) walk(full, key);
      else table.set(key, readFileSync(full));
    }
  };
  walk(root, "");
  return table;
}

/**
 * The key that answers `rawPath`: the percent-decoded path ("/" meaning
 * "/index.html"), else with ".html", else with "/index.html", else
 * "/index.html". A path that does not decode counts as missing.
 */
export function resolveAssetKey(table: ReadonlyMap<string, unknown>, rawPath: string): string {
  const pathOnly = rawPath.split(/[?#]/, 1)[0] ?? "";
  let key: string | null;
  try {
    key = decodeURIComponent(pathOnly);
  } catch {
    key = null;
  }
  if (key === "" || key === "/") key = "/index.html";
  if (key !== null) {
    for (const candidate of [key, `${key}.html`, `${key}/index.html`]) {
      if (table.has(candidate)) return candidate;
    }
  }
  return "/index.html";
}

export async function startStaticServer(root: string): Promise<StaticServer> {
  const table = readAssetTable(root);
  if (!table.has("/index.html")) {
    throw new Error(`${root} holds no index.html; build the page first ("npx vite build").`);
  }
  const requests: ServedRequest[] = [];

  const handle = (req: IncomingMessage, res: ServerResponse) => {
    const rawPath = req.url ?? "/";
    const key = resolveAssetKey(table, rawPath);
    const body = table.get(key) as Buffer;
    requests.push({ method: req.method ?? "GET", rawPath, servedKey: key });
    res.writeHead(200, {
      "Content-Type": contentTypeFor(key),
      "Content-Length": body.length,
      "Access-Control-Allow-Origin": "*",
      "Cache-Control": "no-store",
    });
    res.end(req.method === "HEAD" ? undefined : body);
  };

  const server = createServer(handle);
  await new Promise<void>((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => resolve());
  });
  const { port } = server.address() as AddressInfo;

  return {
    origin: `http://127.0.0.1:${port}`,
    requests,
    close: () =>
      new Promise<void>((resolve, reject) => {
        server.closeAllConnections();
        server.close((err) => (err ? reject(err) : resolve()));
      }),
  };
}
