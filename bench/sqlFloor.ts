// The SQL floor of a reader: the statements it sent through the bridge, run
// again straight in SQLite (the sqlite3 shell on the same database file, its
// output thrown away), so each benchmark row can print its figure beside what
// SQLite itself needs for the same work in the same run.

import { execFileSync } from "node:child_process";
import { join } from "node:path";

import { installHostBridge } from "@/data/testing/driverDatabase";
import type { SqlDriver } from "@/data/testing/sqlDriver";

export interface RecordedSelect {
  query: string;
  values: unknown[];
  /** The time columns the select named, if any. */
  times?: string[];
}

/**
 * Puts a recording bridge in front of `driver`: while `record` runs its work,
 * every select sent is kept. Returns the recorder.
 */
export function recordingBridge(driver: SqlDriver) {
  let recorded: RecordedSelect[] | null = null;
  installHostBridge({
    invoke(cmd, args) {
      if (recorded && cmd === "plugin:sql|select" && args) {
        recorded.push({
          query: String(args.query),
          values: (args.values as unknown[]) ?? [],
          ...(Array.isArray(args.times) ? { times: args.times as string[] } : {}),
        });
      }
      return driver.invoke(cmd, args);
    },
  });
  return {
    async record(work: () => Promise<unknown>): Promise<RecordedSelect[]> {
      recorded = [];
      try {
        await work();
        return recorded;
      } finally {
        recorded = null;
      }
    },
  };
}

function literal(value: unknown): string {
  if (value === null || value === undefined) return "NULL";
  if (typeof value === "number") return String(value);
  const text = typeof value === "string" ? value : JSON.stringify(value);
  return `'${text.replaceAll("'", "''")}'`;
}

/** The statement with its numbered placeholders replaced by the bound values. */
export function inlineValues(select: RecordedSelect): string {
  return select.query.replace(/\$(\d+)/g, (_, n: string) => literal(select.values[Number(n) - 1]));
}

function runShell(file: string, statements: string[], times: number): number {
  const script = [".output /dev/null"];
  for (let i = 0; i < times; i += 1) script.push(...statements);
  const started = performance.now();
  execFileSync("sqlite3", [file], { input: `${script.join("\n")}\n`, maxBuffer: 1024 * 1024 });
  return performance.now() - started;
}

/**
 * Ms per run of all `selects` in the sqlite3 shell on the driver's file: one
 * shell runs them once (start-up and a warm cache), another `runs + 1` times;
 * the difference over `runs` is what the statements cost.
 */
export function sqliteFloorMs(driver: SqlDriver, selects: RecordedSelect[], runs: number): number {
  if (selects.length === 0) return 0;
  const file = join(driver.dataDir, "korvinel_pos.db");
  const statements = selects.map((s) => `${inlineValues(s).trim().replace(/;$/, "")};`);
  const once = Math.min(runShell(file, statements, 1), runShell(file, statements, 1));
  return Math.max(0, runShell(file, statements, runs + 1) - once) / runs;
}
