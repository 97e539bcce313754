import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

const webRoot = fileURLToPath(new URL("./web", import.meta.url));
const alias = { "@": webRoot };

// Unit and data tests. Data tests talk to the real SQL bridge through the
// host's test driver (web/data/testing/), never to a mock database.
// Every test runs with the café's zone; files named *.west.test.ts run once
// more under a zone west of UTC, for day-boundary and expiry cases.
export default defineConfig({
  test: {
    testTimeout: 20000,
    // In each project: polls and testing-library waits wait for what the page
    // shows; on a busy machine that takes longer than their one-second default.
    projects: [
      {
        resolve: { alias },
        test: {
          name: "kolkata",
          include: ["web/**/*.test.{ts,tsx}"],
          environment: "node",
          env: { TZ: "Asia/Kolkata" },
          testTimeout: 20000,
          expect: { poll: { timeout: 10_000 } },
          setupFiles: ["web/testing-setup.ts"],
        },
      },
      {
        resolve: { alias },
        test: {
          name: "west-of-utc",
          include: ["web/**/*.west.test.{ts,tsx}"],
          environment: "node",
          env: { TZ: "America/Los_Angeles" },
          testTimeout: 20000,
          expect: { poll: { timeout: 10_000 } },
          setupFiles: ["web/testing-setup.ts"],
        },
      },
    ],
  },
});
