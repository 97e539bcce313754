// Every write of the settings page goes through one queue: one write at a
// time, in the order asked. Full saves waiting in the queue collapse into
// one, which is built from the page's latest state and device list only when
// it starts. The queue lives at module level, so it outlives the page: a
// save asked for while the page was open still runs after the page is gone,
// and leaving the page (or closing the window) runs a waiting automatic save
// at once instead of dropping it. Page script thread only.

import { registerBeforeClose } from "@/app/beforeClose";
import { errorMessage } from "@/shared/errorMessage";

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

export class SettingsWriteQueue {
  private tail: Promise<unknown> = Promise.resolve();
  private waiting: PendingFullSave | null = null;
  private timer: ReturnType<typeof setTimeout> | null = null;
  private timedClient: AutoSaveClient | null = null;
  private inFlight = 0;
  private fullSavesRunning = 0;
  /** A full save failed: the page holds changes that only a full save stores. */
  private fullSaveFailure: string | null = null;
  /** Another write failed; the next write that succeeds clears it. */
  private writeFailure: string | null = null;
  private statusValue: AutoSaveStatus = { kind: "idle" };
  private readonly listeners = new Set<Listener>();

  constructor(private readonly delayMs: number = AUTO_SAVE_DELAY_MS) {}

  /**
   * State of the page's writes, for the status line: saving while a save
   * waits for its timer or runs, else the last failure that no later write
   * has made good, else saved.
   */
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

  private showOutcome(): void {
    const failure = this.fullSaveFailure ?? this.writeFailure;
    if (this.timer !== null || this.fullSavesRunning > 0) this.setStatus({ kind: "saving" });
    else if (failure !== null) this.setStatus({ kind: "failed", message: failure });
    else this.setStatus({ kind: "saved" });
  }

  /** Every write's outcome reaches the status line; a full save stores all the page holds. */
  private recordOutcome(full: boolean, error?: unknown): void {
    if (error === undefined) {
      if (full) this.fullSaveFailure = null;
      this.writeFailure = null;
    } else {
      const message = errorMessage(error, "Please try again.");
      if (full) this.fullSaveFailure = message;
      else this.writeFailure = message;
    }
    this.showOutcome();
  }

  /** Whether nothing is waiting, timed or running. */
  get idle(): boolean {
    return this.timer === null && this.inFlight === 0;
  }

  /** Runs one write after every write asked for before it; its outcome shows on the status line. */
  run<T>(write: () => Promise<T>): Promise<T> {
    return this.enqueue(async () => {
      try {
        const result = await write();
        this.recordOutcome(false);
        return result;
      } catch (error) {
        this.recordOutcome(false, error ?? new Error());
        throw error;
      }
    });
  }

  private enqueue<T>(write: () => Promise<T>): Promise<T> {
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
    entry.promise = this.enqueue(async () => {
      // From here on a new ask queues a save of its own.
      if (this.waiting === entry) this.waiting = null;
      const client = entry.automatic;
      this.fullSavesRunning += 1;
      this.showOutcome();
      try {
        const result = await entry.run({ withMessages: entry.withMessages });
        client?.onSaved(result);
        this.fullSavesRunning -= 1;
        this.recordOutcome(true);
        return result;
      } catch (error) {
        client?.onFailed(error);
        this.fullSavesRunning -= 1;
        this.recordOutcome(true, error ?? new Error());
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
