import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

const webRoot = fileURLToPath(new URL("./web", import.meta.url));

// Unit and data tests. Data tests talk to the real SQL bridge through the
// host's test driver (see web/data/testing/), never to a mock database.
export default defineConfig({
  resolve: { alias: { "@": webRoot } },
  test: {
    include: ["web/**/*.test.{ts,tsx}"],
    environment: "node",
    env: { TZ: "Asia/Kolkata" },
    testTimeout: 20000,
  },
});
