import { fileURLToPath } from "node:url";
import { defineConfig, type ViteUserConfig } from "vitest/config";

/**
 * The settings every benchmark suite shares: the repository as root, the
 * "@/..." alias, node, the café's zone, and the suite's own time limits.
 * `folder` is the suite's folder under bench/ (its *.bench.test.ts files run).
 * Suites import this file as "../benchVitestConfig.js": with the extension
 * written out, the config loader needs no guess (the name resolves to this .ts).
 */
export function benchVitestConfig(
  folder: string,
  limits: { testTimeout: number; hookTimeout: number },
): ViteUserConfig {
  return defineConfig({
    resolve: { alias: { "@": fileURLToPath(new URL("../web", import.meta.url)) } },
    test: {
      root: fileURLToPath(new URL("..", import.meta.url)),
      include: [`bench/${folder}/**/*.bench.test.ts`],
      environment: "node",
      env: { TZ: "Asia/Kolkata" },
      ...limits,
    },
  });
}
