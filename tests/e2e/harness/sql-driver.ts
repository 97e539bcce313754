import { spawn, type ChildProcessWithoutNullStreams } from "node:child_process";
import { createInterface } from "node:readline";
import { sqlDriverPath } from "./paths";

// Client of the SQL bridge's test driver: one child process speaking JSON
// lines, `{"id", "cmd", "args"}` in and `{"id", "ok", "result" | "error"}`
// out. Requests are pipelined and answers matched by id, since the driver
// may answer out of order. Runs in the test process (Node), never in the page.

export type DriverReply = { ok: true; result: unknown } | { ok: false; error: string };

/** A command the driver answered with ok false; `message` is the bridge's text. */
export class DriverCommandError extends Error {
  constructor(
    readonly cmd: string,
    readonly bridgeError: string,
  ) {
    super(bridgeError);
    this.name = "DriverCommandError";
  }
}

export interface SqlDriver {
  readonly dataDir: string;
  /** Sends one command; resolves with the driver's reply, whatever its outcome. */
  send(cmd: string, args?: Record<string, unknown>): Promise<DriverReply>;
  /** Sends one command; resolves with its result or rejects with DriverCommandError. */
  call(cmd: string, args?: Record<string, unknown>): Promise<unknown>;
  /** Closes stdin and waits for the exit code (kills after `timeoutMs`). */
  close(timeoutMs?: number): Promise<number | null>;
}

interface Pending {
  resolve(reply: DriverReply): void;
  reject(err: Error): void;
}

export function startSqlDriver(dataDir: string, executable = sqlDriverPath()): SqlDriver {
  const child: ChildProcessWithoutNullStreams = spawn(executable, ["--data-dir", dataDir], {
    stdio: ["pipe", "pipe", "pipe"],
  });
  const pending = new Map<number, Pending>();
  let nextId = 1;
  let stderr = "";
  let failure: Error | null = null;

  const failAll = (err: Error) => {
    failure ??= err;
    for (const p of pending.values()) p.reject(failure);
    pending.clear();
  };
  const exited = new Promise<number | null>((resolve) => {
    child.once("exit", (code, signal) => {
      const tail = stderr.trim() ? `: ${stderr.trim()}` : "";
      failAll(
        new Error(`SQL driver exited (code ${code ?? "none"}, signal ${signal ?? "none"})${tail}`),
      );
      resolve(code);
    });
    // A driver that cannot be started emits "error" and no "exit".
    child.once("error", (err) => {
      failAll(new Error(`SQL driver ${executable} could not run: ${err.message}`));
      resolve(null);
    });
  });
  // Writes after the driver died fail with EPIPE; the exit handler reports it.
  child.stdin.on("error", () => {});
  child.stderr.setEncoding("utf8");
  child.stderr.on("data", (chunk: string) => {
    stderr = (stderr + chunk).slice(-4000);
  });

  createInterface({ input: child.stdout }).on("line", (line) => {
    if (line.trim() === "") return;
    let msg: { id?: unknown; ok?: unknown; result?: unknown; error?: unknown };
    try {
      msg = JSON.parse(line) as typeof msg;
    } catch {
      failAll(new Error(`SQL driver wrote a line that is not JSON: ${line.slice(0, 200)}`));
      return;
    }
    const waiter = typeof msg.id === "number" ? pending.get(msg.id) : undefined;
    if (!waiter) return;
    pending.delete(msg.id as number);
    if (msg.ok === true) waiter.resolve({ ok: true, result: msg.result ?? null });
    else
      waiter.resolve({
        ok: false,
        error: typeof msg.error === "string" ? msg.error : JSON.stringify(msg.error),
      });
  });

  const send = (cmd: string, args: Record<string, unknown> = {}): Promise<DriverReply> => {
    if (failure) return Promise.reject(failure);
    const id = nextId++;
    return new Promise<DriverReply>((resolve, reject) => {
      pending.set(id, { resolve, reject });
      child.stdin.write(`${JSON.stringify({ id, cmd, args })}\n`);
    });
  };

  return {
    dataDir,
    send,
    async call(cmd, args) {
      const reply = await send(cmd, args);
      if (!reply.ok) throw new DriverCommandError(cmd, reply.error);
      return reply.result;
    },
    async close(timeoutMs = 5000) {
      if (child.exitCode !== null || child.signalCode !== null) return child.exitCode;
      child.stdin.end();
      const timer = setTimeout(() => child.kill("SIGKILL"), timeoutMs);
      try {
        return await exited;
      } finally {
        clearTimeout(timer);
      }
    },
  };
}
