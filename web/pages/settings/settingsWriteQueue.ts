// Every write of the settings page goes through one queue: one write at a
// time, in the order asked. Full saves waiting in the queue collapse into
// one, which is built from the page's latest state and device list only when
// it starts. The queue lives at module level, so it outlives the page: a
// save asked for while the page was open still runs after the page is gone,
// and leaving the page (or closing the window) runs a waiting automatic save
// at once instead of dropping it. Page script thread only.

import { registerBeforeClose } from "@/app/beforeClose";

export const AUTO_SAVE_DELAY_MS = 800;

export interface FullSaveOptions {
  /** Toasts and the activity entry ("Save Changes"); an automatic save is silent. */
  withMessages: boolean;
}

/** What a full save wrote: the change snapshot it was built from. */
export interface FullSaveResult {
  snapshot: string;
}

/** Builds and sends one full save from the page's latest state. */
export type FullSaveRunner = (options: FullSaveOptions) => Promise<FullSaveResult>;

/**
 * A page's side of the automatic save: how to build a save from that page's
 * latest state, and what to do with the outcome (move the baseline, show the
 * failure). Bound when the save is asked for, so a save asked for by a page
 * that has since gone still writes that page's last state.
 */
export interface AutoSaveClient {
  run: FullSaveRunner;
  onSaved: (result: FullSaveResult) => void;
  onFailed: (error: unknown) => void;
}

export type AutoSaveStatus =
  { kind: "idle" } | { kind: "saving" } | { kind: "saved" } | { kind: "failed"; message: string };

interface PendingFullSave {
  run: FullSaveRunner;
  withMessages: boolean;
  automatic: AutoSaveClient | null;
  promise: Promise<FullSaveResult>;
}

type Listener = () => void;

export function errorMessage(error: unknown): string {
  if (error instanceof Error) return error.message;
  if (typeof error === "string") return error;
  return "";
}

export class SettingsWriteQueue {
  private tail: Promise<unknown> = Promise.resolve();
  private waiting: PendingFullSave | null = null;
  private timer: ReturnType<typeof setTimeout> | null = null;
  private timedClient: AutoSaveClient | null = null;
  private inFlight = 0;
  private statusValue: AutoSaveStatus = { kind: "idle" };
  private readonly listeners = new Set<Listener>();

  constructor(private readonly delayMs: number = AUTO_SAVE_DELAY_MS) {}

  /** State of the automatic save, for the status line. */
  get status(): AutoSaveStatus {
    return this.statusValue;
  }

  subscribe(listener: Listener): () => void {
    this.listeners.add(listener);
    return () => {
      this.listeners.delete(listener);
    };
  }

  private setStatus(status: AutoSaveStatus): void {
    this.statusValue = status;
    for (const listener of this.listeners) listener();
  }

  /** Whether nothing is waiting, timed or running. */
  get idle(): boolean {
    return this.timer === null && this.inFlight === 0;
  }

  /** Runs one write after every write asked for before it. */
  run<T>(write: () => Promise<T>): Promise<T> {
    this.inFlight += 1;
    const result = this.tail.then(write, write);
    this.tail = result.then(
      () => this.settle(),
      () => this.settle(),
    );
    return result;
  }

  private settle(): void {
    this.inFlight -= 1;
  }

  /**
   * Asks for a full save. While one of the same page is still waiting for
   * its turn, the new ask joins it (with messages when either asked for
   * them) and gets the same result.
   */
  fullSave(
    run: FullSaveRunner,
    options: FullSaveOptions,
    automatic: AutoSaveClient | null = null,
  ): Promise<FullSaveResult> {
    const waiting = this.waiting;
    if (waiting && waiting.run === run) {
      waiting.withMessages ||= options.withMessages;
      waiting.automatic ??= automatic;
      return waiting.promise;
    }
    const entry: PendingFullSave = {
      run,
      withMessages: options.withMessages,
      automatic,
      promise: Promise.resolve() as Promise<never>,
    };
    entry.promise = this.run(async () => {
      // From here on a new ask queues a save of its own.
      if (this.waiting === entry) this.waiting = null;
      const client = entry.automatic;
      if (client) this.setStatus({ kind: "saving" });
      try {
        const result = await entry.run({ withMessages: entry.withMessages });
        if (client) {
          client.onSaved(result);
          this.setStatus(this.timer ? { kind: "saving" } : { kind: "saved" });
        }
        return result;
      } catch (error) {
        if (client) {
          client.onFailed(error);
          this.setStatus({ kind: "failed", message: errorMessage(error) || "Please try again." });
        }
        throw error;
      }
    });
    this.waiting = entry;
    return entry.promise;
  }

  /** (Re)starts the automatic-save timer: the save runs `delayMs` after the last change. */
  scheduleAutoSave(client: AutoSaveClient): void {
    if (this.timer) clearTimeout(this.timer);
    this.timedClient = client;
    this.timer = setTimeout(() => {
      this.timer = null;
      void this.startAutoSave(client);
    }, this.delayMs);
    this.setStatus({ kind: "saving" });
  }

  private startAutoSave(client: AutoSaveClient): Promise<void> {
    return this.fullSave(client.run, { withMessages: false }, client).then(
      () => undefined,
      () => undefined,
    );
  }

  /** Runs a timed automatic save at once and waits until every queued write has ended. */
  async flush(): Promise<void> {
    const client = this.timedClient;
    if (this.timer && client) {
      clearTimeout(this.timer);
      this.timer = null;
      void this.startAutoSave(client);
    }
    // Writes queued while waiting join the tail; wait until it stands still.
    let tail: Promise<unknown>;
    do {
      tail = this.tail;
      await tail.catch(() => undefined);
    } while (tail !== this.tail);
  }
}

/** The settings page's queue, shared by every mount of the page. */
export const settingsWriteQueue = new SettingsWriteQueue();

registerBeforeClose(() => settingsWriteQueue.flush());
