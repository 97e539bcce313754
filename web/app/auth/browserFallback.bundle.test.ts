import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, describe, expect, it } from "vitest";

// The browser-mode fallback password may come only from a development or test
// build's environment: a release build must not carry it, even when the
// variable is set while building.

const repoRoot = fileURLToPath(new URL("../../..", import.meta.url));
const CANARY = "fallback-canary-7f3a9c";
const VARIABLE = "VITE_BROWSER_FALLBACK_ADMIN_PASSWORD";
const outDirs: string[] = [];

function filesUnder(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const full = path.join(dir, name);
    return statSync(full).isDirectory() ? filesUnder(full) : [full];
  });
}

function containsText(dir: string, text: string): boolean {
  return filesUnder(dir).some((file) => readFileSync(file).includes(text));
}

async function buildWithCanary(mode: "production" | "test"): Promise<string> {
  const { build } = await import("vite");
  const outDir = mkdtempSync(path.join(tmpdir(), `korvinel-${mode}-build-`));
  outDirs.push(outDir);
  const before = process.env[VARIABLE];
  process.env[VARIABLE] = CANARY;
  try {
    await build({
      configFile: path.join(repoRoot, "vite.config.ts"),
      mode,
      logLevel: "silent",
      build: { outDir, emptyOutDir: true },
    });
  } finally {
    if (before === undefined) delete process.env[VARIABLE];
    else process.env[VARIABLE] = before;
  }
  return outDir;
}

afterAll(() => {
  for (const dir of outDirs) rmSync(dir, { recursive: true, force: true });
});

describe("the fallback administrator password in built bundles", () => {
  it("is absent from a release build even when set while building", async () => {
    const outDir = await buildWithCanary("production");
    expect(containsText(outDir, CANARY)).toBe(false);
  }, 120_000);

  it("is present in a test build that sets it (so the check above can fail)", async () => {
    const outDir = await buildWithCanary("test");
    expect(containsText(outDir, CANARY)).toBe(true);
  }, 120_000);

  it("is absent from the shipped build in dist/, when there is one", () => {
    const dist = path.join(repoRoot, "dist");
    let entries: string[] = [];
    try {
      entries = filesUnder(dist).filter((file) => file.endsWith(".js"));
    } catch {
      return; // Nothing built yet.
    }
    const configured = process.env[VARIABLE];
    for (const file of entries) {
      const text = readFileSync(file, "utf8");
      if (configured) expect(text.includes(configured)).toBe(false);
      expect(text).not.toContain(VARIABLE);
    }
  });
});
