import { benchVitestConfig } from "../benchVitestConfig.js";

// The expense and inventory pages under load: navigation to the shown table
// with 5,000 expenses and with 300 stocked items, and building the CSV of the
// 5,000 expenses. Build the page first (npx vite build, or make host), then:
//   npx vitest run --config bench/food/vitest.config.ts
export default benchVitestConfig("food", { testTimeout: 300_000, hookTimeout: 120_000 });
