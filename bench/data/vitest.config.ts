import { benchVitestConfig } from "../benchVitestConfig.js";

// The page data benchmark: storage operations through the real SQL bridge
// (the host's test driver). Run: npx vitest run --config bench/data/vitest.config.ts
export default benchVitestConfig("data", { testTimeout: 120000, hookTimeout: 120000 });
