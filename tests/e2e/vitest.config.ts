import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

const repoRoot = fileURLToPath(new URL("../..", import.meta.url));

// End-to-end tests: the built page (dist/) in Debian's Chromium, served by an
// in-process copy of the host's asset server, in desktop mode over the SQL
// test driver or in plain browser mode. `make host` builds both first.
export default defineConfig({
  root: repoRoot,
  resolve: { alias: { "@": fileURLToPath(new URL("../../web", import.meta.url)) } },
  test: {
    include: ["tests/e2e/**/*.test.ts"],
    environment: "node",
    globalSetup: ["tests/e2e/global-setup.ts"],
    env: { TZ: "Asia/Kolkata" },
    testTimeout: 120_000,
    hookTimeout: 60_000,
    // The page answers in its own time (bcrypt, timers); polls wait for it.
    expect: { poll: { timeout: 15_000, interval: 100 } },
    // Every file runs its own Chromium and driver. Four at once on this
    // machine's eight cores left clicks waiting on pages that were still
    // settling; three keep the run short without that.
    maxWorkers: 3,
  },
});
