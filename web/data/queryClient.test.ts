// @vitest-environment jsdom
import { QueryObserver } from "@tanstack/react-query";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createDefaultQueryFn } from "./defaultQueryFn";
import { createQueryClient, queryClient, QUERY_STALE_TIME_MS } from "./queryClient";
import { queryKeys } from "./queryKeys";
import { installRecordingStorage, type RecordingStorage } from "./routes/testing/recordingStorage";

let recorder: RecordingStorage;

beforeEach(() => {
  recorder = installRecordingStorage();
  vi.spyOn(console, "warn").mockImplementation(() => undefined);
});

afterEach(() => {
  recorder.restore();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function reads(op: string) {
  return recorder.calls.filter((c) => c.op === op).length;
}

describe("createDefaultQueryFn", () => {
  const queryFn = createDefaultQueryFn({ on401: "throw" });
  const run = (queryKey: readonly unknown[]) =>
    queryFn({ queryKey, signal: new AbortController().signal, meta: undefined } as never);

  it.each<[readonly unknown[], string, unknown[]]>([
    [queryKeys.expenses, "getAllExpenses", []],
    [queryKeys.foodItemsInventory, "getInventoryItems", []],
    [queryKeys.analyticsUsage("week"), "getAnalyticsUsage", ["week"]],
    [
      ["/api/reports/stats", "weekly", "2026-01-01"],
      "getReportsStats",
      ["daily", undefined, undefined],
    ],
    [["/api/bookings", "b1"], "getBookingById", ["b1"]],
  ])("reads %j through the GET table", async (key, op, args) => {
    expect(await run(key)).toEqual({ servedBy: op });
    expect(recorder.calls).toEqual([{ op, args }]);
  });

  it("holds an unserved path as null", async () => {
    expect(await run(queryKeys.consumerPricing)).toBeNull();
    expect(console.warn).toHaveBeenCalledWith("Unhandled GET endpoint: consumer/pricing");
  });

  it("passes a failure on unchanged", async () => {
    const failure = new Error("database is locked");
    recorder.answer("getAllExpenses", async () => {
      throw failure;
    });
    await expect(run(queryKeys.expenses)).rejects.toBe(failure);
  });
});

describe("queryClient", () => {
  it("turns retries off and keeps entries fresh for 30 s", () => {
    const defaults = queryClient.getDefaultOptions();
    expect(defaults.queries).toMatchObject({
      staleTime: 30_000,
      retry: false,
      refetchOnWindowFocus: true,
      refetchInterval: false,
    });
    expect(defaults.mutations).toMatchObject({ retry: false });
  });

  it("shows an unserved path as a success holding null, read once", async () => {
    const client = createQueryClient();
    const observer = new QueryObserver(client, { queryKey: queryKeys.consumerPricing });
    const unsubscribe = observer.subscribe(() => undefined);
    await vi.waitFor(() => expect(observer.getCurrentResult().status).toBe("success"));
    expect(observer.getCurrentResult().data).toBeNull();
    unsubscribe();
  });

  it("does not retry a failed read", async () => {
    const client = createQueryClient();
    recorder.answer("getAllExpenses", async () => {
      throw new Error("no such table: expenses");
    });
    await expect(client.fetchQuery({ queryKey: queryKeys.expenses })).rejects.toThrow(
      "no such table",
    );
    expect(reads("getAllExpenses")).toBe(1);
  });

  it("serves a fresh entry from the cache and reads a stale one again", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    const client = createQueryClient();
    await client.fetchQuery({ queryKey: queryKeys.expenses });
    vi.setSystemTime(Date.now() + 20_000);
    await client.fetchQuery({ queryKey: queryKeys.expenses });
    expect(reads("getAllExpenses")).toBe(1);
    vi.setSystemTime(Date.now() + QUERY_STALE_TIME_MS);
    await client.fetchQuery({ queryKey: queryKeys.expenses });
    expect(reads("getAllExpenses")).toBe(2);
  });

  it("refetches shown stale entries when the window gains focus", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    const client = createQueryClient();
    client.mount();
    const observer = new QueryObserver(client, { queryKey: queryKeys.foodItems });
    const unsubscribe = observer.subscribe(() => undefined);
    const settled = () =>
      vi.waitFor(() => expect(observer.getCurrentResult().fetchStatus).toBe("idle"));
    await vi.waitFor(() => expect(reads("getAllFoodItems")).toBe(1));
    await settled();

    window.dispatchEvent(new Event("focus"));
    await Promise.resolve();
    expect(reads("getAllFoodItems")).toBe(1); // still fresh

    vi.setSystemTime(Date.now() + QUERY_STALE_TIME_MS + 1);
    window.dispatchEvent(new Event("focus"));
    await vi.waitFor(() => expect(reads("getAllFoodItems")).toBe(2));
    await settled();

    vi.setSystemTime(Date.now() + QUERY_STALE_TIME_MS + 1);
    window.dispatchEvent(new Event("visibilitychange"));
    await vi.waitFor(() => expect(reads("getAllFoodItems")).toBe(3));
    unsubscribe();
    client.unmount();
  });
});
