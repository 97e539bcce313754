import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

// The page data benchmark: storage operations through the real SQL bridge
// (the host's test driver). Run: npx vitest run --config bench/data/vitest.config.ts
export default defineConfig({
  resolve: { alias: { "@": fileURLToPath(new URL("../../web", import.meta.url)) } },
  test: {
    root: fileURLToPath(new URL("../..", import.meta.url)),
    include: ["bench/data/**/*.bench.test.ts"],
    environment: "node",
    env: { TZ: "Asia/Kolkata" },
    testTimeout: 120000,
    hookTimeout: 120000,
  },
});
