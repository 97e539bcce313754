import { spawn } from "node:child_process";
import {
  existsSync,
  mkdirSync,
  readdirSync,
  readFileSync,
  rmSync,
  statSync,
  writeFileSync,
} from "node:fs";
import path from "node:path";
import { FAKE_DIRECTORY_SECRET } from "./fake-directory";
import { repoRoot } from "./paths";

// The "fakes" build of the page: the same sources built with its outside
// addresses (build settings read from the environment) pointing at fixed
// fake hosts. Tests forward each fake host to a fake server on 127.0.0.1
// (E2ESession.forward), and the foreign-request guard admits exactly the
// forwarded hosts.
//
// The build is made on demand by the first session that asks for it and
// reused while no source changed since (a stamp beside it records the
// newest source time and the settings). Workers starting at once take turns
// through a lock folder. KORVINEL_E2E_FAKES_DIST points at a ready build
// instead.

/** The fake outside addresses of the fakes build. Add a service here. */
export const FAKE_ADDRESSES = {
  directory: "https://directory.korvinel.test",
  geocoder: "https://geocoder.korvinel.test",
  shortLinks: "https://maps-short.korvinel.test",
} as const;

/** The build settings of the fakes build. Add a service's settings here. */
export const FAKE_BUILD_ENV: Record<string, string> = {
  VITE_KORVINEL_DIRECTORY_URL: FAKE_ADDRESSES.directory,
  VITE_KORVINEL_DIRECTORY_SECRET: FAKE_DIRECTORY_SECRET,
  VITE_KORVINEL_GEOCODING_URL: `${FAKE_ADDRESSES.geocoder}/search`,
  VITE_KORVINEL_MAPS_SHORT_LINK_HOSTS: new URL(FAKE_ADDRESSES.shortLinks).host,
};

const fakesRoot = path.join(repoRoot, "build/e2e-fakes");
const builtDir = path.join(fakesRoot, "dist");
const stampFile = path.join(fakesRoot, "stamp.json");
const lockDir = path.join(fakesRoot, "lock");

// Newest modification time below the inputs of the page build.
function newestSourceTime(): number {
  let newest = 0;
  const visit = (full: string) => {
    const info = statSync(full);
    if (info.isDirectory()) {
      for (const name of readdirSync(full)) visit(path.join(full, name));
    } else {
      newest = Math.max(newest, info.mtimeMs);
    }
  };
  for (const input of ["web", "vite.config.ts", "package-lock.json", "tsconfig.json"]) {
    const full = path.join(repoRoot, input);
    if (existsSync(full)) visit(full);
  }
  return newest;
}

function stampFor(sourceTime: number): string {
  return JSON.stringify({ sourceTime, env: FAKE_BUILD_ENV });
}

function isFresh(stamp: string): boolean {
  try {
    return (
      readFileSync(stampFile, "utf8") === stamp && existsSync(path.join(builtDir, "index.html"))
    );
  } catch {
    return false;
  }
}

function processAlive(pid: number): boolean {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

async function takeLock(): Promise<void> {
  mkdirSync(fakesRoot, { recursive: true });
  for (;;) {
    try {
      mkdirSync(lockDir);
      writeFileSync(path.join(lockDir, "pid"), String(process.pid));
      return;
    } catch {
      let owner = 0;
      try {
        owner = Number(readFileSync(path.join(lockDir, "pid"), "utf8"));
      } catch {
        // the owner is still writing its pid
      }
      if (owner > 0 && !processAlive(owner)) rmSync(lockDir, { recursive: true, force: true });
      await new Promise((resolve) => setTimeout(resolve, 250));
    }
  }
}

function runViteBuild(outDir: string): Promise<void> {
  return new Promise((resolve, reject) => {
    const child = spawn(
      "npx",
      ["vite", "build", "--outDir", outDir, "--emptyOutDir", "--logLevel", "warn"],
      {
        cwd: repoRoot,
        env: { ...process.env, ...FAKE_BUILD_ENV },
        stdio: ["ignore", "pipe", "pipe"],
      },
    );
    let output = "";
    child.stdout.on("data", (chunk: Buffer) => (output += chunk.toString()));
    child.stderr.on("data", (chunk: Buffer) => (output += chunk.toString()));
    child.on("error", reject);
    child.on("exit", (code) =>
      code === 0 ? resolve() : reject(new Error(`The fakes build failed (${code}):\n${output}`)),
    );
  });
}

/** The folder of an up-to-date fakes build, building it first when needed. */
export async function ensureFakesBuild(): Promise<string> {
  const ready = process.env.KORVINEL_E2E_FAKES_DIST;
  if (ready) return path.resolve(ready);
  const stamp = stampFor(newestSourceTime());
  if (isFresh(stamp)) return builtDir;
  await takeLock();
  try {
    if (!isFresh(stamp)) {
      await runViteBuild(builtDir);
      writeFileSync(stampFile, stamp);
    }
  } finally {
    rmSync(lockDir, { recursive: true, force: true });
  }
  return builtDir;
}
