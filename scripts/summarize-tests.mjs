// Adds up the results of every suite that scripts/test-all.sh ran and prints
// the closing 'N passed, N failed' line. Exit code 1 when anything failed or
// a suite left no result file behind.
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";

const dir = process.argv[2] ?? "build/test-results";
let passed = 0;
let failed = 0;
const lines = [];

function add(suite, p, f) {
  passed += p;
  failed += f;
  lines.push(`${suite}: ${p} passed, ${f} failed`);
}

const checks = join(dir, "checks.txt");
if (existsSync(checks)) {
  const rows = readFileSync(checks, "utf8").split("\n").filter(Boolean);
  add("static checks", rows.filter((r) => r.startsWith("pass")).length, rows.filter((r) => r.startsWith("fail")).length);
}

const junit = join(dir, "ctest.xml");
if (existsSync(junit)) {
  const xml = readFileSync(junit, "utf8");
  const cases = [...xml.matchAll(/<testcase\b[^>]*?(\/>|>([\s\S]*?)<\/testcase>)/g)];
  let p = 0;
  let f = 0;
  for (const c of cases) {
    const status = /status="(\w+)"/.exec(c[0])?.[1];
    if (status === "fail" || /<failure/.test(c[0])) f += 1;
    else if (status !== "notrun" && status !== "disabled") p += 1;
  }
  add("host (ctest)", p, f);
} else {
  add("host (ctest) produced no results", 0, 1);
}

for (const [file, suite, required] of [
  ["unit.json", "page (vitest)", true],
  ["e2e.json", "end-to-end (vitest + Chromium)", existsSync("tests/e2e/vitest.config.ts")],
]) {
  const path = join(dir, file);
  if (!existsSync(path)) {
    if (required) add(`${suite} produced no results`, 0, 1);
    continue;
  }
  const report = JSON.parse(readFileSync(path, "utf8"));
  // Files that failed to load count as failures too.
  const brokenFiles = (report.testResults ?? []).filter(
    (r) => r.status === "failed" && (r.assertionResults ?? []).length === 0,
  ).length;
  add(suite, report.numPassedTests ?? 0, (report.numFailedTests ?? 0) + brokenFiles);
}

for (const l of lines) console.log(l);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed > 0 || passed === 0 ? 1 : 0);
