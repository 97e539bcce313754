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

export type AutoSaveStatus =
  { kind: "idle" } | { kind: "saving" } | { kind: "saved" } | { kind: "failed"; message: string };

interface PendingFullSave {
  withMessages: boolean;
  automatic: boolean;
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
  private runner: FullSaveRunner | null = null;
  private timer: ReturnType<typeof setTimeout> | null = null;
  private onAutoSaved: ((result: FullSaveResult) => void) | null = null;
  private onAutoFailed: ((error: unknown) => void) | null = null;
  private inFlight = 0;
  private statusValue: AutoSaveStatus = { kind: "idle" };
  private readonly listeners = new Set<Listener>();

  constructor(private readonly delayMs: number = AUTO_SAVE_DELAY_MS) {}

  /** The page hands over how to build a full save; the latest runner is the one used. */
  setRunner(runner: FullSaveRunner): void {
    this.runner = runner;
  }

  /** Called after an automatic save; the page moves its baseline or shows the failure. */
  setAutoSaveHandlers(
    onSaved: (result: FullSaveResult) => void,
    onFailed: (error: unknown) => void,
  ): void {
    this.onAutoSaved = onSaved;
    this.onAutoFailed = onFailed;
  }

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
   * Asks for a full save. While one is still waiting for its turn, the new
   * ask joins it (with messages when either asked for them) and gets the
   * same result.
   */
  fullSave(options: FullSaveOptions, automatic = false): Promise<FullSaveResult> {
    if (this.waiting) {
      this.waiting.withMessages ||= options.withMessages;
      this.waiting.automatic ||= automatic;
      return this.waiting.promise;
    }
    const entry: PendingFullSave = {
      withMessages: options.withMessages,
      automatic,
      promise: Promise.resolve() as Promise<never>,
    };
    entry.promise = this.run(async () => {
      // From here on a new ask queues a save of its own.
      if (this.waiting === entry) this.waiting = null;
      const runner = this.runner;
      if (!runner) throw new Error("Settings are not loaded yet.");
      if (entry.automatic) this.setStatus({ kind: "saving" });
      try {
        const result = await runner({ withMessages: entry.withMessages });
        if (entry.automatic) {
          this.onAutoSaved?.(result);
          this.setStatus(this.timer ? { kind: "saving" } : { kind: "saved" });
        }
        return result;
      } catch (error) {
        if (entry.automatic) {
          this.onAutoFailed?.(error);
          this.setStatus({ kind: "failed", message: errorMessage(error) || "Please try again." });
        }
        throw error;
      }
    });
    this.waiting = entry;
    return entry.promise;
  }

  /** (Re)starts the automatic-save timer: the save runs `delayMs` after the last change. */
  scheduleAutoSave(): void {
    if (this.timer) clearTimeout(this.timer);
    this.timer = setTimeout(() => {
      this.timer = null;
      void this.startAutoSave();
    }, this.delayMs);
    this.setStatus({ kind: "saving" });
  }

  /** Drops a waiting timer without saving (the change was undone). */
  cancelAutoSave(): void {
    if (!this.timer) return;
    clearTimeout(this.timer);
    this.timer = null;
    if (this.inFlight === 0) this.setStatus({ kind: "saved" });
  }

  private startAutoSave(): Promise<void> {
    return this.fullSave({ withMessages: false }, true).then(
      () => undefined,
      () => undefined,
    );
  }

  /** Runs a timed automatic save at once and waits until every queued write has ended. */
  async flush(): Promise<void> {
    if (this.timer) {
      clearTimeout(this.timer);
      this.timer = null;
      void this.startAutoSave();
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
