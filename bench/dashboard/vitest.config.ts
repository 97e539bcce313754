import { benchVitestConfig } from "../benchVitestConfig.js";

// The seat dashboard with 40 seats in use and 500 bookings listed: script
// time of one status-ticker pass and the time to open the add-booking
// dialog. Build the page first (npx vite build, or make host), then:
//   npx vitest run --config bench/dashboard/vitest.config.ts
export default benchVitestConfig("dashboard", { testTimeout: 240_000, hookTimeout: 120_000 });
