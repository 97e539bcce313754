import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startStaticServer, type StaticServer } from "./static-server";

// The harness must answer like the host's asset server, or flows that pass
// here would break in the window (and the other way round).

const photo = "/assets/WhatsApp Image 2025-10-22 at 11.12.35_fa6763ad-Co8DSVW_.jpg";
const files: Record<string, string> = {
  "/index.html": "<!doctype html><p>start</p>",
  "/about.html": "about page",
  "/guide/index.html": "guide page",
  "/assets/index-abc.js": "console.log(1)",
  "/assets/index-abc.css": "body{}",
  "/manifest.json": "{}",
  "/korvinel-logo.png": "png bytes",
  [photo]: "jpeg bytes",
};

let top: string;
let server: StaticServer;

beforeAll(async () => {
  top = mkdtempSync(path.join(tmpdir(), "korvinel-static-"));
  const root = path.join(top, "dist");
  for (const [key, body] of Object.entries(files)) {
    mkdirSync(path.dirname(path.join(root, key)), { recursive: true });
    writeFileSync(path.join(root, key), body);
  }
  // Beside the served folder, where no request may reach.
  writeFileSync(path.join(top, "secret.txt"), "outside");
  server = await startStaticServer(root);
});

afterAll(async () => {
  await server.close();
  rmSync(top, { recursive: true, force: true });
});

// Sends the path exactly as written (fetch would normalise "..").
function raw(method: string, rawPath: string) {
  return new Promise<{ status: number; headers: Record<string, unknown>; body: string }>(
    (resolve, reject) => {
      const req = request(`${server.origin}/`, { method, path: rawPath }, (res) => {
        let body = "";
        res.setEncoding("utf8");
        res.on("data", (chunk: string) => (body += chunk));
        res.on("end", () => resolve({ status: res.statusCode ?? 0, headers: res.headers, body }));
      });
      req.on("error", reject);
      req.end();
    },
  );
}

describe("static server fallback", () => {
  it.each([
    ["/", "/index.html", "text/html"],
    ["/index.html", "/index.html", "text/html"],
    ["/settings", "/index.html", "text/html"],
    ["/settings/", "/index.html", "text/html"],
    ["/api/health", "/index.html", "text/html"],
    ["/about", "/about.html", "text/html"],
    ["/guide", "/guide/index.html", "text/html"],
    ["/assets/index-abc.js?v=2", "/assets/index-abc.js", "text/javascript"],
    ["/assets/index-abc.css", "/assets/index-abc.css", "text/css"],
    ["/manifest.json", "/manifest.json", "application/json"],
    ["/korvinel-logo.png", "/korvinel-logo.png", "image/png"],
    [encodeURI(photo), photo, "image/jpeg"],
    ["/attached_assets/korvinel_logo.png", "/index.html", "text/html"],
    ["/%E0%A4%A", "/index.html", "text/html"],
    ["/../secret.txt", "/index.html", "text/html"],
    ["/%2e%2e/secret.txt", "/index.html", "text/html"],
    ["/assets/..%2f..%2fsecret.txt", "/index.html", "text/html"],
  ])("GET %s answers %s as %s with status 200", async (sent, servedKey, type) => {
    const res = await raw("GET", sent);
    expect(res.status).toBe(200);
    expect(String(res.headers["content-type"])).toContain(type);
    expect(res.headers["access-control-allow-origin"]).toBeDefined();
    expect(res.body).toBe(files[servedKey]);
  });

  it("answers other methods on local API paths with the start document too", async () => {
    for (const method of ["POST", "PATCH", "DELETE"]) {
      const res = await raw(method, "/api/bookings/abc");
      expect([method, res.status, res.body]).toEqual([method, 200, files["/index.html"]]);
    }
  });

  it("refuses a folder without a start document", async () => {
    const empty = mkdtempSync(path.join(tmpdir(), "korvinel-static-empty-"));
    try {
      await expect(startStaticServer(empty)).rejects.toThrow(/index\.html/);
    } finally {
      rmSync(empty, { recursive: true, force: true });
    }
  });
});
