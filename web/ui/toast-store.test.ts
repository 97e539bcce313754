import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

type Store = typeof import("./toast-store");
type Variant = import("./toast-store").ToastVariant;

// The store is page-wide module state: every test gets a fresh copy.
async function freshStore(): Promise<Store> {
  vi.resetModules();
  return import("./toast-store");
}

function openIds(store: Store): string[] {
  return store
    .getToasts()
    .filter((t) => t.open)
    .map((t) => t.id);
}

describe("toast store", () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it("numbers toasts from 1, lists newest first and keeps only the three newest", async () => {
    const store = await freshStore();
    const ids = ["a", "b", "c", "d"].map((title) => store.toast({ title }).id);
    expect(ids).toEqual(["1", "2", "3", "4"]);
    // The first toast is cut at once, without first being closed.
    expect(store.getToasts().map((t) => [t.id, t.title, t.open])).toEqual([
      ["4", "d", true],
      ["3", "c", true],
      ["2", "b", true],
    ]);
  });

  it("closes a toast after 5 s and drops it 5 s later", async () => {
    const store = await freshStore();
    store.toast({ title: "Saved", description: "Done." });
    vi.advanceTimersByTime(4999);
    expect(openIds(store)).toEqual(["1"]);
    vi.advanceTimersByTime(1);
    expect(store.getToasts().map((t) => t.open)).toEqual([false]);
    vi.advanceTimersByTime(4999);
    expect(store.getToasts()).toHaveLength(1);
    vi.advanceTimersByTime(1);
    expect(store.getToasts()).toEqual([]);
  });

  it("an early close removes the toast 5 s after it, and the automatic close adds nothing", async () => {
    const store = await freshStore();
    const shown = store.toast({ title: "Saved" });
    vi.advanceTimersByTime(1000);
    // What the close button does: the primitive reports open = false.
    store.getToasts()[0]!.onOpenChange(false);
    expect(store.getToasts()[0]!.open).toBe(false);
    vi.advanceTimersByTime(4000); // the automatic close at 5 s
    expect(store.getToasts()).toHaveLength(1);
    vi.advanceTimersByTime(1000); // 6 s
    expect(store.getToasts()).toEqual([]);
    shown.dismiss();
    vi.runAllTimers();
    expect(store.getToasts()).toEqual([]);
    expect(vi.getTimerCount()).toBe(0);
  });

  it("dismiss without an id closes every toast, each removed 5 s later", async () => {
    const store = await freshStore();
    store.toast({ title: "a" });
    store.toast({ title: "b" });
    vi.advanceTimersByTime(2000);
    store.dismissToast();
    expect(openIds(store)).toEqual([]);
    expect(store.getToasts()).toHaveLength(2);
    vi.advanceTimersByTime(5000);
    expect(store.getToasts()).toEqual([]);
  });

  it("update merges fields into its own record only", async () => {
    const store = await freshStore();
    const first = store.toast({ title: "Saving", description: "Please wait." });
    store.toast({ title: "Other" });
    first.update({ title: "Saved", variant: "destructive" });
    expect(store.getToasts().map((t) => [t.title, t.description, t.variant])).toEqual([
      ["Other", undefined, undefined],
      ["Saved", "Please wait.", "destructive"],
    ]);
  });

  it("handles on toasts that have left the store do nothing", async () => {
    const store = await freshStore();
    const gone = store.toast({ title: "old" });
    for (const title of ["b", "c", "d"]) store.toast({ title });
    gone.update({ title: "revived" });
    gone.dismiss();
    expect(store.getToasts().map((t) => t.title)).toEqual(["d", "c", "b"]);
    expect(openIds(store)).toHaveLength(3);
  });

  it.each<[string, Array<[string, Variant]>, string[]]>([
    [
      "a refusal replaces the refusal still shown",
      [
        ["first refusal", "destructive"],
        ["second refusal", "destructive"],
      ],
      ["second refusal"],
    ],
    [
      "the purple kind counts as a problem too",
      [
        ["Seat unavailable", "destructive-purple"],
        ["Error", "destructive"],
        ["Booking Failed", "destructive-purple"],
      ],
      ["Booking Failed"],
    ],
    [
      "a problem leaves other messages standing",
      [
        ["Saved", "default"],
        ["Error", "destructive"],
        ["Booking Added", "default"],
        ["Error again", "destructive"],
      ],
      ["Error again", "Booking Added", "Saved"],
    ],
  ])("%s", async (_, raised, shown) => {
    const store = await freshStore();
    for (const [title, variant] of raised) store.toast({ title, variant });
    expect(store.getToasts().map((t) => t.title)).toEqual(shown);
  });

  it("the same message again replaces the open one; once it has closed, it stands alone", async () => {
    const store = await freshStore();
    store.toast({ title: "Booking Added", description: "PC-1 booked for Asha" });
    store.toast({ title: "Saved", description: "Cafe profile details saved successfully." });
    store.toast({ title: "Booking Added", description: "PC-2 booked for Asha" });
    store.toast({ title: "Booking Added", description: "PC-3 booked for Asha" });
    expect(store.getToasts().map((t) => [t.id, t.title, t.description])).toEqual([
      ["4", "Booking Added", "PC-3 booked for Asha"],
      ["2", "Saved", "Cafe profile details saved successfully."],
    ]);
    vi.advanceTimersByTime(5000);
    store.toast({ title: "Booking Added", description: "PC-4 booked for Ravi" });
    expect(store.getToasts().map((t) => [t.id, t.open])).toEqual([
      ["5", true],
      ["4", false],
      ["2", false],
    ]);
  });

  it("a replaced problem leaves no timer behind, and one already closing is left to close", async () => {
    const store = await freshStore();
    const closing = store.toast({ title: "closing", variant: "destructive" });
    closing.dismiss();
    store.toast({ title: "first", variant: "destructive" });
    store.toast({ title: "second", variant: "destructive" });
    expect(store.getToasts().map((t) => [t.title, t.open])).toEqual([
      ["second", true],
      ["closing", false],
    ]);
    vi.advanceTimersByTime(5000);
    expect(store.getToasts().map((t) => [t.title, t.open])).toEqual([["second", false]]);
    vi.advanceTimersByTime(5000);
    expect(store.getToasts()).toEqual([]);
    expect(vi.getTimerCount()).toBe(0);
  });

  it("tells each listener about every change until it detaches", async () => {
    const store = await freshStore();
    const seen: number[] = [];
    const detach = store.subscribeToToasts((list) => seen.push(list.length));
    store.toast({ title: "a" });
    store.dismissToast("1");
    vi.advanceTimersByTime(5000);
    detach();
    store.toast({ title: "b" });
    expect(seen).toEqual([1, 1, 0]);
  });

  it.each([
    [0, 1],
    [41, 42],
    [Number.MAX_SAFE_INTEGER - 2, Number.MAX_SAFE_INTEGER - 1],
    // The 9007199254740991st id wraps to "0".
    [Number.MAX_SAFE_INTEGER - 1, 0],
  ])("counter %d is followed by %d", async (counter, next) => {
    const store = await freshStore();
    expect(store.nextToastCounter(counter)).toBe(next);
  });
});
