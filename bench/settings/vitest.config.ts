import { benchVitestConfig } from "../benchVitestConfig.js";

// The settings page with 20 device categories of 30 seats, 4 price tiers and
// a happy-hour window each: navigation to every card shown, a seat switch's
// click to the repaint, and one full save. Build the page first
// (npx vite build, or make host), then:
//   npx vitest run --config bench/settings/vitest.config.ts
export default benchVitestConfig("settings", { testTimeout: 300_000, hookTimeout: 120_000 });
