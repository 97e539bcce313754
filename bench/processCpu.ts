// CPU time of another process (the SQL driver a benchmark talks to), so a
// figure can show the bridge's own work beside the page's.

import { readFileSync } from "node:fs";

/** CPU milliseconds (user + system) of another process, from /proc. */
export function processCpuMs(pid: number | undefined): number {
  if (pid === undefined) return Number.NaN;
  try {
    const fields = readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1]?.split(" ") ?? [];
    return (Number(fields[11]) + Number(fields[12])) * 10;
  } catch {
    return Number.NaN;
  }
}
