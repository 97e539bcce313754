// The one queue every profile save goes through: automatic saves, "Save
// All Changes" and a confirmed rename. One save runs at a time and at most
// one waits; a save's payload is built when it runs, so it carries the form
// as it is then and a waiting autosave can never write an older name back.

export type SaveKind = "auto" | "explicit";

export interface SaveJob {
  kind: SaveKind;
  /** Writes the current form; called when the save runs. */
  run: () => Promise<void>;
}

interface Waiting extends SaveJob {
  settle: Array<{ resolve: () => void; reject: (error: unknown) => void }>;
}

export class ProfileSaveQueue {
  private waiting: Waiting | null = null;
  private running = false;
  private draining: Promise<void> | null = null;

  /**
   * `onBusyChange` hears when a save starts running with none running
   * before, and when the last one has ended.
   */
  constructor(
    private readonly onAutosaveFailure: (error: unknown) => void,
    private readonly onBusyChange?: (busy: boolean) => void,
  ) {}

  /**
   * Hands a save in; resolves when the save that carried it has written.
   * An explicit save replaces a waiting autosave; an autosave handed in
   * while an explicit one waits is carried by it (it builds its payload
   * later, from the same form).
   */
  submit(job: SaveJob): Promise<void> {
    return new Promise((resolve, reject) => {
      const waiter = { resolve, reject };
      if (this.waiting && this.waiting.kind === "explicit" && job.kind === "auto") {
        this.waiting.settle.push(waiter);
      } else {
        const carried = this.waiting?.settle ?? [];
        this.waiting = { ...job, settle: [...carried, waiter] };
      }
      if (!this.running) this.draining = this.drain();
    });
  }

  get busy(): boolean {
    return this.running;
  }

  /** Resolves once no save runs (a save held back by a failed one does not count). */
  async whenIdle(): Promise<void> {
    while (this.draining) await this.draining;
  }

  private async drain(): Promise<void> {
    this.running = true;
    this.onBusyChange?.(true);
    try {
      while (this.waiting) {
        const job = this.waiting;
        this.waiting = null;
        try {
          await job.run();
          for (const w of job.settle) w.resolve();
        } catch (error) {
          for (const w of job.settle) w.reject(error);
          if (job.kind === "auto") {
            // A failed autosave holds the queue: a save still waiting runs
            // when the next change hands one in.
            this.onAutosaveFailure(error);
            const next = this.waiting as Waiting | null;
            if (next?.kind !== "explicit") return;
          }
        }
      }
    } finally {
      this.running = false;
      this.draining = null;
      this.onBusyChange?.(false);
    }
  }
}
