// The long-task benchmark's table (bench/longtask/run.sh prints it): per
// start, the median and worst of each run's longest stretch, and every
// stretch of 30 ms or more.
//   node bench/longtask/summary.js <results.jsonl>
/* global console, process */
import { readFileSync } from "node:fs";

const GOAL_MS = 50;
const LISTED_MS = 30;
const lines = readFileSync(process.argv[2], "utf8")
  .trim()
  .split("\n")
  .filter(Boolean)
  .map((l) => JSON.parse(l));
const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s[Math.floor((s.length - 1) / 2)];
};
const cell = (v) => (v.length ? `${median(v)} (${Math.max(...v)})` : "-");
const met = (v) => (v.length ? (Math.max(...v) <= GOAL_MS ? "met" : "missed") : "-");

console.log(
  `longest stretch the page's thread was held, ms, median (worst) of the runs; goal: none over ${GOAL_MS} ms`,
);
for (const name of [...new Set(lines.map((l) => l.case))]) {
  const runs = lines.filter((l) => l.case === name);
  const whole = runs.map((l) => l.longest);
  const after = runs.map((l) => l.longestAfterSettled);
  const settled = runs.map((l) => l.settledAt).filter((v) => v !== null);
  console.log(
    `${name.padEnd(10)} whole time ${cell(whole).padEnd(12)} ${met(whole).padEnd(7)}` +
      ` after the start page was still ${cell(after).padEnd(12)} ${met(after).padEnd(7)}` +
      ` still at ${settled.length ? median(settled) : "-"} ms`,
  );
  for (const run of runs) {
    const listed = run.gaps
      .filter((g) => g.ms >= LISTED_MS)
      .map((g) => `${g.ms} at ${g.at}${g.chunks.length ? ` [${g.chunks.join(" ")}]` : ""}`);
    console.log(`  run ${run.run}: ${listed.join(", ") || "none of 30 ms or more"}`);
    if (run.observedLongtasks) {
      console.log(
        `  run ${run.run}, long-task entries: ${run.observedLongtasks.map((e) => Math.round(e.ms)).join(", ")}`,
      );
    }
  }
}
