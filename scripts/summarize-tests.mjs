// Adds up the results of every suite that scripts/test-all.sh ran and prints
// the closing 'N passed, N failed' line. Exit code 1 when anything failed or
// a suite left no result file behind.
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";

const dir = process.argv[2] ?? "build/test-results";
let passed = 0;
let failed = 0;
const lines = [];
const failures = [];
const flaky = [];

function add(suite, p, f) {
  passed += p;
  failed += f;
  lines.push(`${suite}: ${p} passed, ${f} failed`);
}

const checks = join(dir, "checks.txt");
if (existsSync(checks)) {
  const rows = readFileSync(checks, "utf8").split("\n").filter(Boolean);
  add(
    "static checks",
    rows.filter((r) => r.startsWith("pass")).length,
    rows.filter((r) => r.startsWith("fail")).length,
  );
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

for (const [file, suite, required, rerunFile] of [
  ["unit.json", "page (vitest)", true, null],
  [
    "e2e.json",
    "end-to-end (vitest + Chromium)",
    existsSync("tests/e2e/vitest.config.ts"),
    "e2e-rerun.json",
  ],
]) {
  const path = join(dir, file);
  if (!existsSync(path)) {
    if (required) add(`${suite} produced no results`, 0, 1);
    continue;
  }
  const report = JSON.parse(readFileSync(path, "utf8"));
  // A file run a second time counts with its second run's results.
  const rerunPath = rerunFile && join(dir, rerunFile);
  const rerun =
    rerunPath && existsSync(rerunPath) ? JSON.parse(readFileSync(rerunPath, "utf8")) : null;
  const second = new Map((rerun?.testResults ?? []).map((r) => [r.name, r]));
  let p = 0;
  let f = 0;
  for (const result of report.testResults ?? []) {
    const counted = second.get(result.name) ?? result;
    const tests = counted.assertionResults ?? [];
    p += tests.filter((t) => t.status === "passed").length;
    f += tests.filter((t) => t.status === "failed").length;
    // A file that failed outside its tests (it did not load, or a hook
    // failed and its tests were skipped) counts as one failure.
    if (counted.status === "failed" && !tests.some((t) => t.status === "failed")) f += 1;
    if (counted !== result) {
      const label =
        failedTests({ testResults: [counted] }).length > 0
          ? "failed twice"
          : "passed on its second run";
      for (const line of failedTests({ testResults: [result] })) flaky.push(`${line} [${label}]`);
    }
  }
  add(suite, p, f);
  failures.push(
    ...failedTests({ testResults: (report.testResults ?? []).filter((r) => !second.has(r.name)) }),
  );
  if (rerun) failures.push(...failedTests(rerun));
}

// Each failed test by name with the start of its first message, so that the
// last lines of a run say which tests failed and why, not only how many.
function failedTests(report) {
  const out = [];
  for (const file of report.testResults ?? []) {
    const where = String(file.name ?? "").replace(`${process.cwd()}/`, "");
    if (
      file.status === "failed" &&
      !(file.assertionResults ?? []).some((t) => t.status === "failed")
    ) {
      out.push(`${where}: ${firstLine(file.message)}`);
    }
    for (const test of file.assertionResults ?? []) {
      if (test.status !== "failed") continue;
      out.push(
        `${where} > ${test.fullName ?? test.title}: ${firstLine((test.failureMessages ?? [])[0])}`,
      );
    }
  }
  return out;
}

function firstLine(text) {
  const plain = String(text ?? "")
    .replace(/\u001b\[[0-9;]*m/g, "")
    .trim();
  // The message and the first frame of its stack inside the project.
  const head = plain.split("\n")[0] ?? "";
  const frame = plain
    .split("\n")
    .find((l) => /\b(tests|web)\/[^:]+:\d+/.test(l) && !l.includes("node_modules"));
  return (frame ? `${head} (${frame.trim().replace(/^at\s+/, "")})` : head).slice(0, 400);
}

if (flaky.length > 0) {
  console.log("failed on the first run (the file ran a second time):");
  for (const f of flaky.slice(0, 20)) console.log(`  ${f}`);
}
if (failures.length > 0) {
  console.log("failed tests:");
  for (const f of failures.slice(0, 20)) console.log(`  ${f}`);
  if (failures.length > 20) console.log(`  ... and ${failures.length - 20} more`);
}
for (const l of lines) console.log(l);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed > 0 || passed === 0 ? 1 : 0);
