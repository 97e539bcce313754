import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

// The reports benchmark: history, reports, retention and analytics over a
// year and over five years of archived bookings, through the real SQL bridge.
// Run: npx vitest run --config bench/reports/vitest.config.ts
export default defineConfig({
  resolve: { alias: { "@": fileURLToPath(new URL("../../web", import.meta.url)) } },
  test: {
    root: fileURLToPath(new URL("../..", import.meta.url)),
    include: ["bench/reports/**/*.bench.test.ts"],
    environment: "node",
    env: { TZ: "Asia/Kolkata" },
    testTimeout: 600000,
    hookTimeout: 600000,
  },
});
