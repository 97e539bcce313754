// Test support: the host's SQL test driver as a child process, speaking its
// JSON-lines protocol. Node only (tests and the benchmark).

import { spawn, type ChildProcessWithoutNullStreams } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { StringDecoder } from "node:string_decoder";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import type { HostBridge } from "../hostBridge";

// From the module's path as text: under jsdom the global URL is the
// document's, which Node's path helpers do not take.
export const DEFAULT_DRIVER_PATH = join(
  dirname(fileURLToPath(import.meta.url)),
  "../../../build/host/src/sql/korvinel-sql-driver",
);

export function driverPath(): string {
  return process.env.KORVINEL_SQL_DRIVER ?? DEFAULT_DRIVER_PATH;
}

export function driverAvailable(): boolean {
  return existsSync(driverPath());
}

interface Pending {
  resolve: (value: unknown) => void;
  reject: (error: unknown) => void;
}

interface DriverResponse {
  id: number | null;
  ok: boolean;
  result?: unknown;
  error?: string;
}

export interface SqlDriver extends HostBridge {
  readonly dataDir: string;
  /** The driver's process id (the benchmark reads its CPU time). */
  readonly pid: number | undefined;
  /** Stops the driver and removes its data folder (unless it was given). */
  stop(): Promise<void>;
  /**
   * Kills the driver at once (SIGKILL, as a power cut or a killed program
   * would end it) and waits for it to be gone; its data folder stays.
   */
  kill(): Promise<void>;
}

export interface StartDriverOptions {
  /** Folder for korvinel_pos.db; a fresh temporary folder when absent. */
  dataDir?: string;
}

/** Starts the driver on a fresh (or the given) data folder. */
export function startSqlDriver(options: StartDriverOptions = {}): SqlDriver {
  const path = driverPath();
  if (!existsSync(path)) {
    throw new Error(
      `SQL test driver not found at ${path}; build it with ` +
        "`cmake -S host -B build/host && cmake --build build/host --target korvinel-sql-driver`",
    );
  }
  const ownsDir = options.dataDir === undefined;
  const dataDir = options.dataDir ?? mkdtempSync(join(tmpdir(), "korvinel-data-"));
  const child: ChildProcessWithoutNullStreams = spawn(path, ["--data-dir", dataDir], {
    stdio: ["pipe", "pipe", "pipe"],
  });
  const pending = new Map<number, Pending>();
  let nextId = 1;
  let stderr = "";
  let exited = false;

  child.stderr.setEncoding("utf8");
  child.stderr.on("data", (chunk: string) => {
    stderr = (stderr + chunk).slice(-4000);
  });

  const onLine = (line: string) => {
    let message: DriverResponse;
    try {
      message = JSON.parse(line) as DriverResponse;
    } catch {
      return;
    }
    if (typeof message.id !== "number") return;
    const waiter = pending.get(message.id);
    if (!waiter) return;
    pending.delete(message.id);
    if (message.ok) waiter.resolve(message.result);
    else waiter.reject(message.error ?? "unknown driver error");
  };

  // Responses can be megabytes long (a large select). Each chunk is decoded
  // as it comes (a character split between chunks waits in the decoder) and
  // the pieces of a line are joined once, by the parse: no line-sized buffer
  // is built and copied first, which costs more than the parse itself on a
  // machine whose fresh memory is slow to touch.
  const decoder = new StringDecoder("utf8");
  let partial = "";
  child.stdout.on("data", (chunk: Buffer) => {
    let start = 0;
    let newline = chunk.indexOf(10);
    while (newline !== -1) {
      const line = partial + decoder.write(chunk.subarray(start, newline)) + decoder.end();
      partial = "";
      onLine(line);
      start = newline + 1;
      newline = chunk.indexOf(10, start);
    }
    if (start < chunk.length) partial += decoder.write(chunk.subarray(start));
  });

  const closed = new Promise<void>((resolve) => {
    child.on("close", (code) => {
      exited = true;
      for (const waiter of pending.values()) {
        waiter.reject(`SQL driver exited (code ${code}) ${stderr}`.trim());
      }
      pending.clear();
      resolve();
    });
  });

  return {
    dataDir,
    pid: child.pid,
    invoke(cmd: string, args: Record<string, unknown> = {}): Promise<unknown> {
      if (exited) return Promise.reject(`SQL driver has exited ${stderr}`.trim());
      const id = nextId++;
      return new Promise((resolve, reject) => {
        pending.set(id, { resolve, reject });
        child.stdin.write(`${JSON.stringify({ id, cmd, args })}\n`);
      });
    },
    async stop(): Promise<void> {
      if (!exited) child.stdin.end();
      await closed;
      if (ownsDir) rmSync(dataDir, { recursive: true, force: true });
    },
    async kill(): Promise<void> {
      if (!exited) child.kill("SIGKILL");
      await closed;
    },
  };
}
