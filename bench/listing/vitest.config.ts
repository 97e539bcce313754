import { benchVitestConfig } from "../benchVitestConfig.js";

// The listing push benchmark: one push over a busy café through the real SQL
// bridge to a loopback fake directory.
// Run: npx vitest run --config bench/listing/vitest.config.ts
export default benchVitestConfig("listing", { testTimeout: 120000, hookTimeout: 120000 });
