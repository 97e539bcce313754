// The built page (dist/): the entry chunk's size, raw and compressed, the
// largest other chunks, every script and style sheet the sign-in page loads
// before it paints and what signing in loads on top, the time from
// navigation to the sign-in page being interactive in Chromium (splash
// included), in desktop mode over the SQL test driver and in a plain
// browser, and on a fresh database the time to the setup wizard's first step.

import { readFileSync, readdirSync, statSync } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { afterAll, expect, it } from "vitest";
import { E2ESession, type PageMode } from "../../tests/e2e/harness/e2e-session";
import { distDir } from "../../tests/e2e/harness/paths";
import { signIn, visibleTestId, waitForSignInPage } from "../../tests/e2e/harness/screens";
import { seedAdministrator } from "../../tests/e2e/harness/seed";

const ENTRY_GZIP_BUDGET_BYTES = 120 * 1024;
// The scripts the sign-in page loads before it paints and those signing in
// loads: past this the bench fails.
const SIGN_IN_SCRIPTS_GZIP_GOAL_BYTES = 120 * 1024;
const RUNS = 5;

const kib = (bytes: number) => `${(bytes / 1024).toFixed(1)} KiB`;
const gzipSize = (bytes: Buffer) => gzipSync(bytes, { level: 9 }).length;

function entryChunk(): string {
  const html = readFileSync(path.join(distDir, "index.html"), "utf8");
  const match = /<script[^>]+type="module"[^>]+src="([^"]+\.js)"/.exec(html);
  if (!match?.[1]) throw new Error("dist/index.html names no module script");
  return path.join(distDir, match[1]);
}

it("entry chunk size", () => {
  const entry = entryChunk();
  const bytes = readFileSync(entry);
  const gzip = gzipSize(bytes);
  console.log(`entry chunk ${path.basename(entry)}: ${kib(bytes.length)} raw, ${kib(gzip)} gzip`);

  const assets = path.join(distDir, "assets");
  const others = readdirSync(assets)
    .filter((name) => name.endsWith(".js") && path.join(assets, name) !== entry)
    .map((name) => ({ name, size: statSync(path.join(assets, name)).size }))
    .sort((a, b) => b.size - a.size)
    .slice(0, 5);
  for (const chunk of others) console.log(`  other chunk ${chunk.name}: ${kib(chunk.size)} raw`);

  // Charts, the country list and the guided tour's overlay belong to their
  // own chunks.
  const text = bytes.toString("utf8");
  expect(text).not.toContain("recharts-wrapper");
  expect(text).not.toContain("Andaman and Nicobar");
  expect(text).not.toContain("driver-popover");
  expect(gzip).toBeLessThanOrEqual(ENTRY_GZIP_BUDGET_BYTES);
});

it("setup wizard chunks", () => {
  const assets = path.join(distDir, "assets");
  const wizard = readdirSync(assets).filter((name) => /^SetupWizard-.*\.js$/.test(name));
  expect(wizard).toHaveLength(1);
  const bytes = readFileSync(path.join(assets, wizard[0]!));
  console.log(`wizard chunk ${wizard[0]}: ${kib(bytes.length)} raw, ${kib(gzipSize(bytes))} gzip`);
  // The world country, state and city list loads in a chunk of its own
  // while the first step is on screen.
  expect(bytes.toString("utf8")).not.toContain("Canillo");
});

const sessions: E2ESession[] = [];
afterAll(async () => {
  for (const session of sessions) await session.stop();
});

interface Loaded {
  file: string;
  raw: number;
  gzip: number;
}

/** The built files behind the page's requests of scripts and style sheets, in request order. */
function loadedFiles(urls: readonly string[]): Loaded[] {
  const seen = new Set<string>();
  const files: Loaded[] = [];
  for (const url of urls) {
    const file = new URL(url).pathname;
    if (!/\.(js|css)$/.test(file) || seen.has(file)) continue;
    seen.add(file);
    const bytes = readFileSync(path.join(distDir, file));
    files.push({ file: file.replace(/^\/assets\//, ""), raw: bytes.length, gzip: gzipSize(bytes) });
  }
  return files;
}

const scripts = (files: readonly Loaded[]) => files.filter((f) => f.file.endsWith(".js"));
const styles = (files: readonly Loaded[]) => files.filter((f) => f.file.endsWith(".css"));
const gzipOf = (files: readonly Loaded[]) => files.reduce((sum, f) => sum + f.gzip, 0);

function printLoaded(label: string, files: readonly Loaded[]): void {
  const raw = files.reduce((sum, f) => sum + f.raw, 0);
  console.log(
    `${label}: ${files.length} files, ${kib(raw)} raw, ${kib(gzipOf(files))} gzip ` +
      `(scripts ${kib(gzipOf(scripts(files)))}, style sheets ${kib(gzipOf(styles(files)))})`,
  );
  for (const f of files) {
    console.log(
      `  ${f.file.padEnd(44)} ${kib(f.raw).padStart(10)} ${kib(f.gzip).padStart(10)} gzip`,
    );
  }
}

it("what the sign-in page loads before it paints, and what signing in loads", async () => {
  const session = new E2ESession({ mode: "desktop" });
  sessions.push(session);
  await session.start();
  const admin = await seedAdministrator(session.driver);
  // When the page writes the signed-in session: signing in is done there.
  await session.context.addInitScript((key: string) => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (name: string, value: string) {
      if (name === key) (window as { signedInAt?: number }).signedInAt ??= performance.now();
      setItem.call(this, name, value);
    };
  }, "korvinel-gaming:auth-session");
  // The first start does the one-time stock correction; every later start,
  // the one measured, finds it done.
  await session.goto("/");
  await waitForSignInPage(session.page);
  await session.goto("/");
  await waitForSignInPage(session.page);
  // The frame that shows it has been drawn.
  const paintedAt = await session.page.evaluate(
    () =>
      new Promise<number>((resolve) =>
        requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now()))),
      ),
  );
  // The signed-in code loads while the page sits idle; signing in comes after.
  await new Promise((resolve) => setTimeout(resolve, 3000));
  const clickedAt = await session.page.evaluate(() => performance.now());
  await signIn(session.page, admin.username, admin.password);
  await visibleTestId(session.page, "text-user-info").waitFor({ timeout: 30_000 });
  const entries = await session.page.evaluate(() => ({
    signedInAt: (window as { signedInAt?: number }).signedInAt ?? Infinity,
    resources: performance
      .getEntriesByType("resource")
      .map((entry) => ({ url: entry.name, at: entry.startTime })),
  }));
  const between = (from: number, to: number) =>
    entries.resources.filter((r) => r.at >= from && r.at < to).map((r) => r.url);
  const html = readFileSync(path.join(distDir, "index.html"), "utf8");
  const fromDocument = [...html.matchAll(/(?:src|href)="(\/assets\/[^"]+\.(?:js|css))"/g)].map(
    (m) => new URL(m[1]!, session.origin).href,
  );

  const beforePaint = loadedFiles([...fromDocument, ...between(0, paintedAt)]);
  printLoaded("the sign-in page, before it paints", beforePaint);
  const known = new Set(beforePaint.map((f) => f.file));
  const signingIn = loadedFiles(between(clickedAt, entries.signedInAt)).filter(
    (f) => !known.has(f.file),
  );
  printLoaded("signing in, on top", signingIn);
  const needed = gzipOf(scripts(beforePaint)) + gzipOf(scripts(signingIn));
  console.log(
    `scripts the sign-in page needs to paint and sign in: ${kib(needed)} gzip ` +
      `(goal <= ${kib(SIGN_IN_SCRIPTS_GZIP_GOAL_BYTES)}: ${needed <= SIGN_IN_SCRIPTS_GZIP_GOAL_BYTES ? "met" : "NOT met"}); ` +
      `its style sheet ${kib(gzipOf(styles(beforePaint)))} gzip`,
  );
  printLoaded(
    "loaded at idle after it painted, before signing in",
    loadedFiles(between(paintedAt, clickedAt)),
  );
  expect(needed).toBeLessThanOrEqual(SIGN_IN_SCRIPTS_GZIP_GOAL_BYTES);
  // The guided tour's overlay (driver.js) and tailwind-merge load after.
  for (const file of scripts([...beforePaint, ...signingIn])) {
    const text = readFileSync(path.join(distDir, "assets", file.file), "utf8");
    expect(text, file.file).not.toContain("driver-popover");
    expect(text, file.file).not.toContain("conflictingClassGroups");
  }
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
