import type { BrowserContext } from "playwright-core";
import type { DriverReply, SqlDriver } from "./sql-driver";

// Gives the page the desktop host's bridge object. An init script defines
// `window.__KORVINEL_HOST__` (and the alias `window.__KORVINEL_IPC__`, the
// same object) before any page script runs; its `invoke` forwards every
// command to a binding in the test process, which answers SQL commands from
// the SQL test driver and records shell opens without running them. Like the
// host's bridge, `invoke` rejects with the error text itself (a string).

export interface BridgeCall {
  cmd: string;
  args: Record<string, unknown>;
  /** The page's address when it sent the command. */
  pageUrl: string;
  ok: boolean;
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
}

const bindingName = "__korvinelHarnessInvoke";

// Runs in the page, before its own scripts.
function defineHostBridge(binding: string): void {
  const w = window as unknown as Record<string, unknown>;
  const forward = w[binding] as (
    cmd: string,
    args: unknown,
  ) => Promise<{ ok: boolean; result?: unknown; error?: string }>;
  const host = {
    invoke(cmd: string, args?: Record<string, unknown>): Promise<unknown> {
      return forward(cmd, args ?? {}).then((reply) =>
        reply.ok ? reply.result : Promise.reject(reply.error),
      );
    },
  };
  w.__KORVINEL_HOST__ = host;
  w.__KORVINEL_IPC__ = host;
}

export async function installDesktopBridge(
  context: BrowserContext,
  driver: SqlDriver,
): Promise<DesktopBridge> {
  const bridge: DesktopBridge = { calls: [], shellOpens: [], override: null };

  await context.exposeBinding(bindingName, async (source, cmd: unknown, args: unknown) => {
    const call: BridgeCall = {
      cmd: String(cmd),
      args: args && typeof args === "object" ? (args as Record<string, unknown>) : {},
      pageUrl: source.page?.url() ?? "",
      ok: false,
    };
    bridge.calls.push(call);
    const overridden = bridge.override?.(call.cmd, call.args);
    if (overridden) {
      call.ok = overridden.ok;
      if (overridden.ok) call.result = overridden.result;
      else call.error = overridden.error;
      return overridden;
    }
    if (call.cmd === "plugin:shell|open") {
      bridge.shellOpens.push(String(call.args.path ?? ""));
      call.ok = true;
      call.result = null;
      return { ok: true, result: null };
    }
    if (!call.cmd.startsWith("plugin:sql|")) {
      call.error = `command ${call.cmd} not allowed`;
      return { ok: false, error: call.error };
    }
    try {
      const reply = await driver.send(call.cmd, call.args);
      call.ok = reply.ok;
      if (reply.ok) call.result = reply.result;
      else call.error = reply.error;
      return reply;
    } catch (err) {
      call.error = err instanceof Error ? err.message : String(err);
      return { ok: false, error: call.error };
    }
  });
  await context.addInitScript(defineHostBridge, bindingName);
  return bridge;
}
