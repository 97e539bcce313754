import { benchVitestConfig } from "../benchVitestConfig.js";

// The built page's benchmark: the entry chunk's size and the time from
// navigation to an interactive sign-in page in Chromium. Build the page first
// (npx vite build, or make host), then:
//   npx vitest run --config bench/page/vitest.config.ts
export default benchVitestConfig("page", { testTimeout: 180_000, hookTimeout: 120_000 });
