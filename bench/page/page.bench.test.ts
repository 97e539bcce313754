// The built page (dist/): the entry chunk's size, raw and compressed, the
// largest other chunks, the time from navigation to the sign-in page being
// interactive in Chromium (splash included), in desktop mode over the SQL
// test driver and in a plain browser, and on a fresh database the time to
// the setup wizard's first step.

import { readFileSync, readdirSync, statSync } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { afterAll, expect, it } from "vitest";
import { E2ESession, type PageMode } from "../../tests/e2e/harness/e2e-session";
import { distDir } from "../../tests/e2e/harness/paths";
import { seedAdministrator } from "../../tests/e2e/harness/seed";

const ENTRY_GZIP_BUDGET_BYTES = 250 * 1024;
const RUNS = 5;

const kib = (bytes: number) => `${(bytes / 1024).toFixed(1)} KiB`;

function entryChunk(): string {
  const html = readFileSync(path.join(distDir, "index.html"), "utf8");
  const match = /<script[^>]+type="module"[^>]+src="([^"]+\.js)"/.exec(html);
  if (!match?.[1]) throw new Error("dist/index.html names no module script");
  return path.join(distDir, match[1]);
}

it("entry chunk size", () => {
  const entry = entryChunk();
  const bytes = readFileSync(entry);
  const gzip = gzipSync(bytes, { level: 9 }).length;
  console.log(`entry chunk ${path.basename(entry)}: ${kib(bytes.length)} raw, ${kib(gzip)} gzip`);

  const assets = path.join(distDir, "assets");
  const others = readdirSync(assets)
    .filter((name) => name.endsWith(".js") && path.join(assets, name) !== entry)
    .map((name) => ({ name, size: statSync(path.join(assets, name)).size }))
    .sort((a, b) => b.size - a.size)
    .slice(0, 5);
  for (const chunk of others) console.log(`  other chunk ${chunk.name}: ${kib(chunk.size)} raw`);

  // Charts and the country list belong to their own pages' chunks.
  const text = bytes.toString("utf8");
  expect(text).not.toContain("recharts-wrapper");
  expect(text).not.toContain("Andaman and Nicobar");
  expect(gzip).toBeLessThanOrEqual(ENTRY_GZIP_BUDGET_BYTES);
});

it("setup wizard chunks", () => {
  const assets = path.join(distDir, "assets");
  const wizard = readdirSync(assets).filter((name) => /^SetupWizard-.*\.js$/.test(name));
  expect(wizard).toHaveLength(1);
  const bytes = readFileSync(path.join(assets, wizard[0]!));
  console.log(
    `wizard chunk ${wizard[0]}: ${kib(bytes.length)} raw, ${kib(gzipSync(bytes, { level: 9 }).length)} gzip`,
  );
  // The world country, state and city list loads in a chunk of its own
  // while the first step is on screen.
  expect(bytes.toString("utf8")).not.toContain("Canillo");
});

const sessions: E2ESession[] = [];
afterAll(async () => {
  for (const session of sessions) await session.stop();
});

async function timeToSignIn(mode: PageMode): Promise<number[]> {
  const session = new E2ESession({ mode });
  sessions.push(session);
  await session.start();
  if (mode === "desktop") await seedAdministrator(session.driver);
  const times: number[] = [];
  for (let run = 0; run < RUNS; run += 1) {
    await session.goto("/");
    // Milliseconds since navigation start when the visible form takes input.
    const ms = await session.page.evaluate(
      () =>
        new Promise<number>((resolve) => {
          const ready = () => {
            const inputs = [
              ...document.querySelectorAll<HTMLInputElement>('[data-testid="input-username"]'),
            ];
            return inputs.some((input) => input.offsetParent !== null && !input.disabled);
          };
          const poll = () => (ready() ? resolve(performance.now()) : requestAnimationFrame(poll));
          poll();
        }),
    );
    times.push(ms);
  }
  return times;
}

function report(label: string, times: number[]): void {
  const sorted = [...times].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)] ?? NaN;
  console.log(
    `${label}: navigation to interactive sign-in page, median ${median.toFixed(0)} ms ` +
      `(runs: ${times.map((t) => t.toFixed(0)).join(", ")} ms; the splash takes about 1780 ms)`,
  );
}

it("time to the setup wizard's first step on a fresh database", async () => {
  const session = new E2ESession({ mode: "desktop" });
  sessions.push(session);
  await session.start();
  const times: number[] = [];
  for (let run = 0; run < RUNS; run += 1) {
    await session.goto("/");
    const ms = await session.page.evaluate(
      () =>
        new Promise<number>((resolve) => {
          const ready = () => document.querySelector('[data-testid="input-admin-name"]') !== null;
          const poll = () =>
            ready()
              ? requestAnimationFrame(() => resolve(performance.now()))
              : requestAnimationFrame(poll);
          poll();
        }),
    );
    times.push(ms);
  }
  const sorted = [...times].sort((a, b) => a - b);
  console.log(
    `fresh database: navigation to the wizard's first step painted, median ${sorted[2]!.toFixed(0)} ms ` +
      `(runs: ${times.map((t) => t.toFixed(0)).join(", ")} ms; the splash takes about 1780 ms)`,
  );
});

it("time to an interactive sign-in page", async () => {
  report("desktop mode", await timeToSignIn("desktop"));
  report("browser mode", await timeToSignIn("browser"));
});
