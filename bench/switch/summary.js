// The page-switch benchmark's table (bench/switch/run.sh prints it): per
// page, start page and way, the median and worst time from the input to the page drawn
// and still, the program's CPU for it, and the floors of the same runs.
// Also on its own, for the lines kept with SWITCH_RESULTS:
//   node bench/switch/summary.js <results.jsonl>
/* global console, process */
import { readFileSync } from "node:fs";
const lines = readFileSync(process.argv[2], "utf8")
  .trim()
  .split("\n")
  .filter(Boolean)
  .map((l) => JSON.parse(l));
// CPU from the input until the first sample after the page was drawn still.
for (const l of lines) {
  const trace = l.cpuTrace ?? [];
  const drawnAt = l.eventAt + l.ms;
  const after = trace.find(([t]) => t >= drawnAt) ?? trace[trace.length - 1];
  l.cpuMs = trace.length > 1 ? after[1] - trace[0][1] : null;
}
const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s[Math.floor((s.length - 1) / 2)];
};
const worst = (v) => Math.max(...v);
const cell = (v) =>
  v.length
    ? `${median(v).toFixed(0).padStart(5)} (${worst(v).toFixed(0).padStart(5)})`
    : "      -      ";
const num = (values) => {
  const v = values.filter((x) => x !== null && x !== undefined);
  return v.length ? median(v).toFixed(0) : "-";
};
const slugs = [...new Set(lines.filter((l) => l.round !== "again").map((l) => l.slug))];
// Lines of runs taken before the start was recorded began on the Terms page.
const starts = [...new Set(lines.map((l) => l.start ?? "terms"))];
const goal = { first: 300, second: 150 };
const of = (slug, start, how, round, field = "ms") =>
  lines
    .filter(
      (l) =>
        l.slug === slug &&
        (l.start ?? "terms") === start &&
        (how === "click" ? l.how === "click" : l.how !== "click") &&
        l.round === round,
    )
    .map((l) => l[field])
    .filter((v) => v !== null && v !== undefined);
// Clicks and keys are judged each on their own: a page met by one way only
// is not met.
const judged = (slug, start, how) => {
  const first = of(slug, start, how, "first");
  const second = of(slug, start, how, "second");
  if (first.length === 0 && second.length === 0) return "-";
  const met =
    (first.length === 0 || median(first) <= goal.first) &&
    (second.length === 0 || median(second) <= goal.second);
  return met ? "met" : "NOT met";
};
console.log("ms from the input to the page drawn and still, median (worst) of the runs;");
console.log(
  "CPU: ms of the program's processes from the input until it was drawn still (sampled every ~50 ms), clicks, median",
);
console.log(
  "rendered / frame gap: the first click's medians, until the page first rendered in place of its loading line,",
);
console.log("and (SWITCH_FRAME_GAPS=1) the longest gap between two animation frames on the way");
console.log(
  "goal: <= 300 ms the first time and <= 150 ms the second, by median, for clicks and for keys each",
);
console.log(
  "page".padEnd(19),
  "start    ",
  "click first   ",
  "click second  ",
  "Alt first     ",
  "Alt second    ",
  "CPU 1st",
  "CPU 2nd",
  "rendered",
  "frame gap",
  " click  ",
  " Alt",
);
for (const start of starts) {
  for (const slug of slugs) {
    if (lines.every((l) => l.slug !== slug || (l.start ?? "terms") !== start)) continue;
    console.log(
      slug.padEnd(19),
      start.padEnd(9),
      cell(of(slug, start, "click", "first")),
      cell(of(slug, start, "click", "second")),
      cell(of(slug, start, "key", "first")),
      cell(of(slug, start, "key", "second")),
      num(of(slug, start, "click", "first", "cpuMs")).padStart(7),
      num(of(slug, start, "click", "second", "cpuMs")).padStart(7),
      num(of(slug, start, "click", "first", "renderedMs")).padStart(8),
      num(of(slug, start, "click", "first", "longestFrameGapMs")).padStart(9),
      "",
      judged(slug, start, "click").padEnd(7),
      judged(slug, start, "key"),
    );
  }
}
const again = lines.filter((l) => l.round === "again");
const terms2 = lines.filter((l) => l.route === "terms" && l.round === "second");
console.log(
  `floor: a click that changes nothing, input to the next frame: ${cell(again.map((l) => l.ms))}, CPU ${num(again.map((l) => l.cpuMs))} ms`,
);
console.log(
  `floor: the Terms page the second time (nothing to read):      ${cell(terms2.map((l) => l.ms))}, CPU ${num(terms2.map((l) => l.cpuMs))} ms`,
);
const lag = lines.map((l) => l.eventAt - l.sentAt);
console.log(
  `input from xdotool to the page: median ${median(lag).toFixed(0)} ms, worst ${worst(lag).toFixed(0)} ms`,
);
