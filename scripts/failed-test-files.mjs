// Prints, one per line, the test files of a vitest JSON report that have a
// failed test or failed to load (paths relative to the working folder).
import { readFileSync } from "node:fs";
import { relative } from "node:path";

const report = JSON.parse(readFileSync(process.argv[2], "utf8"));
for (const file of report.testResults ?? []) {
  const failed =
    file.status === "failed" || (file.assertionResults ?? []).some((t) => t.status === "failed");
  if (failed) console.log(relative(process.cwd(), file.name));
}
