import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

// The built page's benchmark: the entry chunk's size and the time from
// navigation to an interactive sign-in page in Chromium. Build the page first
// (npx vite build, or make host), then:
//   npx vitest run --config bench/page/vitest.config.ts
export default defineConfig({
  resolve: { alias: { "@": fileURLToPath(new URL("../../web", import.meta.url)) } },
  test: {
    root: fileURLToPath(new URL("../..", import.meta.url)),
    include: ["bench/page/**/*.bench.test.ts"],
    environment: "node",
    env: { TZ: "Asia/Kolkata" },
    testTimeout: 180_000,
    hookTimeout: 120_000,
  },
});
