import { describe, expect, it } from "vitest";
import { ProfileSaveQueue, type SaveKind } from "./profileSaveQueue";

// A form whose name changes while saves wait; each save writes the name the
// form holds when the save runs, as the editor's saves do.
function harness() {
  const form = { name: "Old Name" };
  const written: Array<{ kind: SaveKind; name: string }> = [];
  const failures: unknown[] = [];
  let release: (() => void) | null = null;
  let failNext = false;
  const queue = new ProfileSaveQueue((error) => failures.push(error));
  const job = (kind: SaveKind, name: () => string = () => form.name) => ({
    kind,
    run: async () => {
      await new Promise<void>((resolve) => (release = resolve));
      if (failNext) {
        failNext = false;
        throw new Error("disk full");
      }
      written.push({ kind, name: name() });
    },
  });
  const step = async () => {
    for (let i = 0; i < 20 && !release; i += 1) await Promise.resolve();
    const r = release as (() => void) | null;
    release = null;
    r?.();
    for (let i = 0; i < 20; i += 1) await Promise.resolve();
  };
  return { form, written, failures, queue, job, step, failOnce: () => (failNext = true) };
}

describe("profile save queue", () => {
  it("runs one save at a time and keeps only the newest waiting autosave", async () => {
    const h = harness();
    const first = h.queue.submit(h.job("auto"));
    const second = h.queue.submit(h.job("auto"));
    const third = h.queue.submit(h.job("auto"));
    await h.step();
    await h.step();
    await Promise.all([first, second, third]);
    expect(h.written).toHaveLength(2);
  });

  it("lets no waiting autosave write the old name back after a rename", async () => {
    const h = harness();
    // An autosave of the stored name runs; the owner renames meanwhile, and
    // another autosave is handed in after the rename.
    const autosaveName = () => (h.form.name === "New Name" ? "Old Name" : h.form.name);
    void h.queue.submit(h.job("auto", autosaveName));
    h.form.name = "New Name";
    const rename = h.queue.submit(h.job("explicit"));
    const later = h.queue.submit(h.job("auto", autosaveName));
    await h.step();
    await h.step();
    await Promise.all([rename, later]);
    expect(h.written).toEqual([
      { kind: "auto", name: "Old Name" },
      { kind: "explicit", name: "New Name" },
    ]);
  });

  it("after a failed autosave holds the waiting one until the next save is handed in", async () => {
    const h = harness();
    h.failOnce();
    const failing = h.queue.submit(h.job("auto"));
    const waiting = h.queue.submit(h.job("auto"));
    await h.step();
    await expect(failing).rejects.toThrow("disk full");
    expect(h.failures).toHaveLength(1);
    expect(h.queue.busy).toBe(false);
    expect(h.written).toHaveLength(0);
    const next = h.queue.submit(h.job("auto"));
    await h.step();
    await Promise.all([waiting, next]);
    expect(h.written).toHaveLength(1);
  });

  it("fails an explicit save to its caller without holding the queue", async () => {
    const h = harness();
    h.failOnce();
    const explicit = h.queue.submit(h.job("explicit"));
    await h.step();
    await expect(explicit).rejects.toThrow("disk full");
    expect(h.failures).toHaveLength(0);
    const after = h.queue.submit(h.job("auto"));
    await h.step();
    await after;
    expect(h.written).toHaveLength(1);
  });
});
