import { existsSync } from "node:fs";
import { fileURLToPath } from "node:url";
import path from "node:path";

// Where the end-to-end suite finds the built page and the SQL test driver.

export const repoRoot = fileURLToPath(new URL("../../..", import.meta.url));

/** The built page; KORVINEL_E2E_DIST points at another build of it. */
export const distDir = path.resolve(process.env.KORVINEL_E2E_DIST || path.join(repoRoot, "dist"));

const defaultDriver = path.join(repoRoot, "build/host/src/sql/korvinel-sql-driver");

/** The SQL bridge test driver; KORVINEL_SQL_DRIVER overrides the build's copy. */
export function sqlDriverPath(): string {
  const fromEnv = process.env.KORVINEL_SQL_DRIVER;
  return fromEnv && fromEnv.length > 0 ? path.resolve(fromEnv) : defaultDriver;
}

export const chromiumPath = process.env.KORVINEL_CHROMIUM ?? "/usr/bin/chromium";

/** Missing prerequisites, each as a sentence that says how to get it. */
export function missingPrerequisites(): string[] {
  const missing: string[] = [];
  if (!existsSync(path.join(distDir, "index.html"))) {
    missing.push(
      `The built page is missing (${distDir}/index.html); run "npx vite build" or "make host".`,
    );
  }
  const driver = sqlDriverPath();
  if (!existsSync(driver)) {
    missing.push(
      `The SQL test driver is missing (${driver}); run "make host" or set KORVINEL_SQL_DRIVER.`,
    );
  }
  if (!existsSync(chromiumPath)) {
    missing.push(`Chromium is missing (${chromiumPath}); run scripts/install-deps.sh.`);
  }
  return missing;
}
