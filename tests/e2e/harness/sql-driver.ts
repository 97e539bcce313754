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
  /**
   * Sends one command; resolves with the driver's reply line as written,
   * `{"id":..,"ok":..,"result"|"error":..}`, unparsed: a big result goes on
   * as text without being decoded and encoded again.
   */
  sendText(cmd: string, args?: Record<string, unknown>): Promise<string>;
  /** Sends one command; resolves with its result or rejects with DriverCommandError. */
  call(cmd: string, args?: Record<string, unknown>): Promise<unknown>;
  /** Closes stdin and waits for the exit code (kills after `timeoutMs`). */
  close(timeoutMs?: number): Promise<number | null>;
}

interface Pending {
  resolve(line: string): void;
  reject(err: Error): void;
}

// The driver writes every reply as `{"id":<id>,"ok":<true|false>,...`; the
// id and outcome are read from that head so that a big reply is not parsed
// here at all.
const REPLY_HEAD = /^\{"id":(\d+),"ok":(true|false),/;

/** The id and outcome of a driver line, from its head (else by parsing it). */
export function readReplyHead(line: string): { id: number | undefined; ok: boolean } {
  const head = REPLY_HEAD.exec(line);
  if (head) return { id: Number(head[1]), ok: head[2] === "true" };
  const msg = JSON.parse(line) as { id?: unknown; ok?: unknown };
  return { id: typeof msg.id === "number" ? msg.id : undefined, ok: msg.ok === true };
}

/** The reply a driver line carries. */
export function parseReplyLine(line: string): DriverReply {
  let msg: { ok?: unknown; result?: unknown; error?: unknown };
  try {
    msg = JSON.parse(line) as typeof msg;
  } catch {
    throw new Error(`SQL driver wrote a line that is not JSON: ${line.slice(0, 200)}`);
  }
  if (msg.ok === true) return { ok: true, result: msg.result ?? null };
  return {
    ok: false,
    error: typeof msg.error === "string" ? msg.error : JSON.stringify(msg.error),
  };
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
    let id: number | undefined;
    try {
      id = readReplyHead(line).id;
    } catch {
      failAll(new Error(`SQL driver wrote a line that is not JSON: ${line.slice(0, 200)}`));
      return;
    }
    const waiter = id === undefined ? undefined : pending.get(id);
    if (!waiter) return;
    pending.delete(id!);
    waiter.resolve(line);
  });

  const sendText = (cmd: string, args: Record<string, unknown> = {}): Promise<string> => {
    if (failure) return Promise.reject(failure);
    const id = nextId++;
    return new Promise<string>((resolve, reject) => {
      pending.set(id, { resolve, reject });
      child.stdin.write(`${JSON.stringify({ id, cmd, args })}\n`);
    });
  };
  const send = async (cmd: string, args: Record<string, unknown> = {}): Promise<DriverReply> =>
    parseReplyLine(await sendText(cmd, args));

  return {
    dataDir,
    send,
    sendText,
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
