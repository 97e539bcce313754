import { randomUUID } from "node:crypto";
import { createServer } from "node:http";
import type { AddressInfo } from "node:net";
import type { BrowserContext, Download, Page } from "playwright-core";
import { parseReplyLine, readReplyHead, type DriverReply, type SqlDriver } from "./sql-driver";

// Gives the page the desktop host's bridge object. An init script defines
// `window.__KORVINEL_HOST__` (and the alias `window.__KORVINEL_IPC__`, the
// same object) before any page script runs; its `invoke` forwards every
// command to a binding in the test process, which answers SQL commands from
// the SQL test driver and records shell opens without running them. Like the
// host's bridge, `invoke` rejects with the error text itself (a string).
//
// As between the page and the host, the command and its reply cross as JSON
// text: the page writes `{cmd, args}`, the binding hands back the driver's
// reply line untouched and the page parses it. Text through the browser's
// debugging protocol is slow (seconds for the megabytes of a year of
// history), so a reply above `INLINE_REPLY_LIMIT` is parked on a loopback
// server of the harness instead and the binding answers with its ticket;
// the page fetches the text from there. Should that fetch fail (the context
// set offline, say), the page asks the binding for the parked text itself.
//
// With `reportDownloads`, the object also reports downloads as the host
// does: `downloads.onEnded(listener)`, and a report for each download the
// page starts, handed to `window.__KORVINEL_DOWNLOAD_ENDED__` as JSON text
// once Playwright has the file (or its failure), or what
// `bridge.downloadVerdict` says in its place.

export interface BridgeCall {
  cmd: string;
  args: Record<string, unknown>;
  /** The page's address when it sent the command. */
  pageUrl: string;
  ok: boolean;
  /** The answer of a command that succeeded (parsed from the reply when first read). */
  result?: unknown;
  error?: string;
}

export interface DesktopBridge {
  /** Every command the page sent, answered or not, in order of arrival. */
  calls: BridgeCall[];
  /** Paths handed to "plugin:shell|open". */
  shellOpens: string[];
  /**
   * Answers commands in place of the driver where it returns a reply (to
   * make the host fail, say); commands it returns undefined for go on as usual.
   */
  override: ((cmd: string, args: Record<string, unknown>) => DriverReply | undefined) | null;
  /**
   * With `reportDownloads`: decides what the page is told about a download
   * in place of Playwright's own outcome (a host that cannot write, say).
   */
  downloadVerdict: ((download: Download) => Promise<DownloadVerdict> | DownloadVerdict) | null;
  /** "http://127.0.0.1:<port>", where the page fetches parked replies. */
  readonly origin: string;
  /** Stops the loopback server and drops the parked replies. */
  close(): Promise<void>;
}

/** What the page is told about one of its downloads. */
export interface DownloadVerdict {
  saved: boolean;
  reason?: string;
}

const bindingName = "__korvinelHarnessInvoke";

/** The page's function the host calls when a download ends. */
const DOWNLOAD_ENDED_ENTRY = "__KORVINEL_DOWNLOAD_ENDED__";

/** Replies longer than this many characters are fetched over loopback HTTP. */
export const INLINE_REPLY_LIMIT = 64 * 1024;

// A binding answer that is not a reply but a ticket for a parked one. Driver
// lines and the harness's own replies start with "{".
const TICKET_PREFIX = "parked:";

// Runs in the page, before its own scripts.
function defineHostBridge({
  binding,
  origin,
  ticketPrefix,
  downloadEntry,
}: {
  binding: string;
  origin: string;
  ticketPrefix: string;
  /** Set when downloads are reported: the name of the entry the harness calls. */
  downloadEntry: string | null;
}): void {
  const w = window as unknown as Record<string, unknown>;
  const forward = w[binding] as (message: string) => Promise<string>;
  const fetchText = window.fetch.bind(window);
  const stringify = JSON.stringify;
  const parse = JSON.parse;
  const collect = (answer: string): Promise<string> => {
    if (!answer.startsWith(ticketPrefix)) return Promise.resolve(answer);
    const ticket = answer.slice(ticketPrefix.length);
    return fetchText(`${origin}/reply/${ticket}`)
      .then((response) => {
        if (!response.ok) throw new Error(`status ${response.status}`);
        return response.text();
      })
      .catch(() => forward(stringify({ parked: ticket })));
  };
  const host = {
    invoke(cmd: string, args?: Record<string, unknown>): Promise<unknown> {
      let message: string;
      try {
        message = stringify({ cmd, args: args ?? {} });
      } catch (e) {
        return Promise.reject(`invoke: the arguments cannot be sent: ${String(e)}`);
      }
      return forward(message)
        .then(collect)
        .then((text) => {
          let reply: { ok?: unknown; result?: unknown; error?: unknown };
          try {
            reply = parse(text) as typeof reply;
          } catch {
            return Promise.reject("invoke: unreadable reply from the host");
          }
          return reply.ok === true ? reply.result : Promise.reject(reply.error);
        });
    },
  };
  if (downloadEntry !== null) {
    const listeners = new Set<(report: unknown) => void>();
    (host as Record<string, unknown>).downloads = {
      onEnded(listener: (report: unknown) => void): () => void {
        listeners.add(listener);
        return () => listeners.delete(listener);
      },
    };
    w[downloadEntry] = (text: string) => {
      const report: unknown = parse(text);
      for (const listener of [...listeners]) listener(report);
    };
  }
  w.__KORVINEL_HOST__ = host;
  w.__KORVINEL_IPC__ = host;
}

/** Keeps a call's result as the reply text and parses it only when a test reads it. */
function keepResultText(call: BridgeCall, line: string): void {
  let parsed: { value: unknown } | null = null;
  Object.defineProperty(call, "result", {
    enumerable: true,
    configurable: true,
    get: () => (parsed ??= { value: (parseReplyLine(line) as { result: unknown }).result }).value,
    set: (value: unknown) => {
      parsed = { value };
    },
  });
}

/** A loopback server that hands out each parked reply once. */
async function startReplyServer() {
  const parked = new Map<string, string>();
  const server = createServer((req, res) => {
    const ticket = /^\/reply\/([\w-]+)$/.exec(req.url ?? "")?.[1];
    const text = ticket === undefined ? undefined : parked.get(ticket);
    if (ticket === undefined || text === undefined) {
      res.writeHead(404, { "Access-Control-Allow-Origin": "*" }).end();
      return;
    }
    parked.delete(ticket);
    res.writeHead(200, {
      "Content-Type": "application/json; charset=utf-8",
      "Access-Control-Allow-Origin": "*",
      "Cache-Control": "no-store",
    });
    res.end(text);
  });
  await new Promise<void>((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => resolve());
  });
  const { port } = server.address() as AddressInfo;
  return {
    origin: `http://127.0.0.1:${port}`,
    park(text: string): string {
      const ticket = randomUUID();
      parked.set(ticket, text);
      return ticket;
    },
    /** The parked text, taken off the server (the fallback when the fetch failed). */
    take(ticket: string): string | undefined {
      const text = parked.get(ticket);
      parked.delete(ticket);
      return text;
    },
    close: () =>
      new Promise<void>((resolve) => {
        parked.clear();
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}

export async function installDesktopBridge(
  context: BrowserContext,
  driver: SqlDriver,
  { reportDownloads = false }: { reportDownloads?: boolean } = {},
): Promise<DesktopBridge> {
  const replies = await startReplyServer();
  const bridge: DesktopBridge = {
    calls: [],
    shellOpens: [],
    override: null,
    downloadVerdict: null,
    origin: replies.origin,
    close: replies.close,
  };
  if (reportDownloads) {
    const report = async (page: Page, download: Download) => {
      let verdict: DownloadVerdict;
      if (bridge.downloadVerdict) {
        verdict = await bridge.downloadVerdict(download);
      } else {
        const failure = await download.failure();
        verdict = failure === null ? { saved: true } : { saved: false, reason: failure };
      }
      const text = JSON.stringify({ url: download.url(), ...verdict });
      await page.evaluate(
        ([entry, reportText]) =>
          (window as unknown as Record<string, (t: string) => void>)[entry]?.(reportText),
        [DOWNLOAD_ENDED_ENTRY, text] as const,
      );
    };
    const watch = (page: Page) =>
      page.on("download", (download) => {
        // A page closed meanwhile has nobody to tell.
        report(page, download).catch(() => {});
      });
    context.pages().forEach(watch);
    context.on("page", watch);
  }

  const answer = async (call: BridgeCall): Promise<string> => {
    bridge.calls.push(call);
    const overridden = bridge.override?.(call.cmd, call.args);
    if (overridden) {
      call.ok = overridden.ok;
      if (overridden.ok) call.result = overridden.result;
      else call.error = overridden.error;
      return JSON.stringify(overridden);
    }
    if (call.cmd === "plugin:shell|open") {
      bridge.shellOpens.push(String(call.args.path ?? ""));
      call.ok = true;
      call.result = null;
      return JSON.stringify({ ok: true, result: null });
    }
    if (!call.cmd.startsWith("plugin:sql|")) {
      call.error = `command ${call.cmd} not allowed`;
      return JSON.stringify({ ok: false, error: call.error });
    }
    try {
      const line = await driver.sendText(call.cmd, call.args);
      // Only a success carries a big value; a failure is small and read now.
      if (readReplyHead(line).ok) {
        call.ok = true;
        keepResultText(call, line);
      } else {
        const reply = parseReplyLine(line);
        call.ok = reply.ok;
        if (reply.ok) call.result = reply.result;
        else call.error = reply.error;
      }
      return line;
    } catch (err) {
      call.error = err instanceof Error ? err.message : String(err);
      return JSON.stringify({ ok: false, error: call.error });
    }
  };

  await context.exposeBinding(bindingName, async (source, message: unknown) => {
    let request: { cmd?: unknown; args?: unknown; parked?: unknown };
    try {
      request = JSON.parse(String(message)) as typeof request;
    } catch {
      return JSON.stringify({ ok: false, error: "invoke: unreadable command" });
    }
    if (typeof request.parked === "string") {
      return (
        replies.take(request.parked) ??
        JSON.stringify({ ok: false, error: "invoke: the reply was already taken" })
      );
    }
    const call: BridgeCall = {
      cmd: String(request.cmd),
      args:
        request.args && typeof request.args === "object"
          ? (request.args as Record<string, unknown>)
          : {},
      pageUrl: source.page?.url() ?? "",
      ok: false,
    };
    const text = await answer(call);
    return text.length > INLINE_REPLY_LIMIT ? TICKET_PREFIX + replies.park(text) : text;
  });
  await context.addInitScript(defineHostBridge, {
    binding: bindingName,
    origin: replies.origin,
    ticketPrefix: TICKET_PREFIX,
    downloadEntry: reportDownloads ? DOWNLOAD_ENDED_ENTRY : null,
  });
  return bridge;
}
