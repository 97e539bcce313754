import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { flushPendingWrites, installBeforeClose, registerBeforeClose } from "@/app/beforeClose";
import {
  SettingsWriteQueue,
  type AutoSaveClient,
  type FullSaveOptions,
} from "./settingsWriteQueue";

function deferred() {
  let resolve!: () => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<void>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

/** A queue whose saves record the page state they were built from. */
function harness() {
  const queue = new SettingsWriteQueue(800);
  const page = { state: "a", baseline: "a" };
  const saves: Array<{ snapshot: string; options: FullSaveOptions }> = [];
  const gates: Array<ReturnType<typeof deferred>> = [];
  let failNext: Error | null = null;
  const log: string[] = [];
  const run = async (options: FullSaveOptions) => {
    const snapshot = page.state;
    saves.push({ snapshot, options });
    log.push(`save ${snapshot} start`);
    const gate = deferred();
    gates.push(gate);
    await gate.promise;
    log.push(`save ${snapshot} end`);
    if (failNext) {
      const error = failNext;
      failNext = null;
      throw error;
    }
    return { snapshot };
  };
  const failures: unknown[] = [];
  const client: AutoSaveClient = {
    run,
    onSaved: (result) => {
      page.baseline = result.snapshot;
    },
    onFailed: (error) => failures.push(error),
  };
  const change = (state: string) => {
    page.state = state;
    queue.scheduleAutoSave(client);
  };
  const failWith = (error: Error) => {
    failNext = error;
  };
  const openGate = async (index: number) => {
    gates[index]?.resolve();
    await vi.advanceTimersByTimeAsync(0);
  };
  return { queue, run, page, saves, gates, log, failures, change, failWith, openGate };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("settings write queue", () => {
  it("saves once, 800 ms after the last of several changes", async () => {
    const h = harness();
    for (const state of ["b", "c", "d", "e", "f"]) {
      h.change(state);
      await vi.advanceTimersByTimeAsync(200);
    }
    expect(h.saves).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(599);
    expect(h.saves).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(h.saves.map((s) => s.snapshot)).toEqual(["f"]);
    expect(h.queue.status).toEqual({ kind: "saving" });
    await h.openGate(0);
    expect(h.page.baseline).toBe("f");
    expect(h.queue.status).toEqual({ kind: "saved" });
    expect(h.queue.idle).toBe(true);
  });

  it("a change during a save gives one follow-up built from the latest state", async () => {
    const h = harness();
    h.change("b");
    await vi.advanceTimersByTimeAsync(800);
    expect(h.saves).toHaveLength(1);

    // While "b" is being written: two more changes and a "Save Changes" press.
    h.change("c");
    await vi.advanceTimersByTimeAsync(800);
    h.page.state = "d";
    const pressed = h.queue.fullSave(h.run, { withMessages: true });
    h.change("e");
    await vi.advanceTimersByTimeAsync(800);
    expect(h.saves).toHaveLength(1);

    await h.openGate(0);
    // One follow-up, not three; it reads the state when it starts.
    expect(h.saves.map((s) => s.snapshot)).toEqual(["b", "e"]);
    expect(h.saves[1]?.options.withMessages).toBe(true);
    await h.openGate(1);
    await expect(pressed).resolves.toEqual({ snapshot: "e" });
    expect(h.page.baseline).toBe("e");
    expect(h.log).toEqual(["save b start", "save b end", "save e start", "save e end"]);
  });

  it("a failed automatic save keeps the baseline and reports it; the next change saves again", async () => {
    const h = harness();
    h.failWith(new Error("disk I/O error"));
    h.change("b");
    await vi.advanceTimersByTimeAsync(800);
    await h.openGate(0);
    expect(h.page.baseline).toBe("a");
    expect(h.failures).toEqual([new Error("disk I/O error")]);
    expect(h.queue.status).toEqual({ kind: "failed", message: "disk I/O error" });

    h.change("c");
    await vi.advanceTimersByTimeAsync(800);
    await h.openGate(1);
    expect(h.page.baseline).toBe("c");
    expect(h.queue.status).toEqual({ kind: "saved" });
  });

  it("a 'Save Changes' that succeeds after a failed automatic save clears 'Not saved'", async () => {
    const h = harness();
    h.failWith(new Error("disk I/O error"));
    h.change("b");
    await vi.advanceTimersByTimeAsync(800);
    await h.openGate(0);
    expect(h.queue.status).toEqual({ kind: "failed", message: "disk I/O error" });

    const pressed = h.queue.fullSave(h.run, { withMessages: true });
    await vi.advanceTimersByTimeAsync(0);
    expect(h.queue.status).toEqual({ kind: "saving" });
    await h.openGate(1);
    await pressed;
    expect(h.queue.status).toEqual({ kind: "saved" });
  });

  it("every other write sets the status line too, and only a full save clears a failed one", async () => {
    const h = harness();
    await expect(
      h.queue.run(() => Promise.reject(new Error("seat switch failed"))),
    ).rejects.toThrow();
    expect(h.queue.status).toEqual({ kind: "failed", message: "seat switch failed" });
    await h.queue.run(async () => undefined);
    expect(h.queue.status).toEqual({ kind: "saved" });

    // A full save that failed leaves changes on the page that a single write does not store.
    h.failWith(new Error("disk I/O error"));
    h.change("b");
    await vi.advanceTimersByTimeAsync(800);
    await h.openGate(0);
    await h.queue.run(async () => undefined);
    expect(h.queue.status).toEqual({ kind: "failed", message: "disk I/O error" });
  });

  it("'Save Changes' alone neither moves the baseline nor touches the timer", async () => {
    const h = harness();
    h.change("b");
    const pressed = h.queue.fullSave(h.run, { withMessages: true });
    await vi.advanceTimersByTimeAsync(0);
    await h.openGate(0);
    await expect(pressed).resolves.toEqual({ snapshot: "b" });
    expect(h.page.baseline).toBe("a");
    // The timer still runs its own save.
    await vi.advanceTimersByTimeAsync(800);
    expect(h.saves).toHaveLength(2);
    await h.openGate(1);
    expect(h.page.baseline).toBe("b");
  });

  it("flushing runs a timed save at once and waits for every queued write", async () => {
    const h = harness();
    h.change("b");
    await vi.advanceTimersByTimeAsync(300);
    let flushed = false;
    const flush = h.queue.flush().then(() => {
      flushed = true;
    });
    await vi.advanceTimersByTimeAsync(0);
    expect(h.saves.map((s) => s.snapshot)).toEqual(["b"]);
    // A single write asked for meanwhile runs after the save, and the flush waits for it too.
    const single = h.queue.run(async () => {
      h.log.push("switch");
    });
    await h.openGate(0);
    await single;
    await flush;
    expect(flushed).toBe(true);
    expect(h.log).toEqual(["save b start", "save b end", "switch"]);
    // The timer was consumed: nothing more is saved later.
    await vi.advanceTimersByTimeAsync(2000);
    expect(h.saves).toHaveLength(1);
  });

  it("a save asked for by a page that has gone writes that page's state, not the next page's", async () => {
    const queue = new SettingsWriteQueue(800);
    const written: string[] = [];
    const pageOf = (state: string): AutoSaveClient => ({
      run: async () => {
        written.push(state);
        return { snapshot: state };
      },
      onSaved: () => {},
      onFailed: () => {},
    });
    const left = pageOf("changes made before leaving");
    const next = pageOf("state of the page opened next");
    queue.scheduleAutoSave(left);
    const flushed = queue.flush();
    const pressed = queue.fullSave(next.run, { withMessages: true });
    await flushed;
    await pressed;
    expect(written).toEqual(["changes made before leaving", "state of the page opened next"]);
  });

  it("single writes run one at a time and a failing one does not stop the next", async () => {
    const queue = new SettingsWriteQueue(800);
    const order: string[] = [];
    const first = deferred();
    const a = queue.run(async () => {
      order.push("a start");
      await first.promise;
      order.push("a end");
    });
    const b = queue.run(async () => {
      order.push("b");
      throw new Error("b failed");
    });
    const c = queue.run(async () => {
      order.push("c");
      return 3;
    });
    await vi.advanceTimersByTimeAsync(0);
    expect(order).toEqual(["a start"]);
    first.resolve();
    await a;
    await expect(b).rejects.toThrow("b failed");
    await expect(c).resolves.toBe(3);
    expect(order).toEqual(["a start", "a end", "b", "c"]);
  });

  it("the window-close hook flushes every registered queue and never rejects", async () => {
    const h = harness();
    const target = {} as Window;
    installBeforeClose(target);
    const unregister = registerBeforeClose(() => h.queue.flush());
    const failing = registerBeforeClose(() => Promise.reject(new Error("gone")));
    const errors = vi.spyOn(console, "error").mockImplementation(() => {});
    h.change("b");
    const closing = target.__KORVINEL_BEFORE_CLOSE__?.();
    await vi.advanceTimersByTimeAsync(0);
    expect(h.saves).toHaveLength(1);
    await h.openGate(0);
    await expect(closing).resolves.toBeUndefined();
    expect(h.page.baseline).toBe("b");
    expect(errors).toHaveBeenCalledTimes(1);
    unregister();
    failing();
    errors.mockRestore();
    await expect(flushPendingWrites()).resolves.toBeUndefined();
  });
});
