import { benchVitestConfig } from "../benchVitestConfig.js";

// The reports benchmark: history, reports, retention and analytics over a
// year and over five years of archived bookings, through the real SQL bridge.
// Run: npx vitest run --config bench/reports/vitest.config.ts
export default benchVitestConfig("reports", { testTimeout: 600000, hookTimeout: 600000 });
