// @vitest-environment jsdom
import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { KEEP_ALIVE_PERIOD_MS, useKeepAlive } from "./useKeepAlive";

let fetchMock: ReturnType<typeof vi.fn>;
let log: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  vi.useFakeTimers();
  fetchMock = vi.fn(async () => new Response("ok", { status: 200 }));
  vi.stubGlobal("fetch", fetchMock);
  log = vi.spyOn(console, "log").mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("useKeepAlive", () => {
  it("pings at once and every 10 minutes while active, and stops when inactive", async () => {
    const { rerender } = renderHook(({ active }) => useKeepAlive(active), {
      initialProps: { active: false },
    });
    expect(fetchMock).not.toHaveBeenCalled();
    rerender({ active: true });
    expect(fetchMock).toHaveBeenCalledTimes(1);
    await act(() => vi.advanceTimersByTimeAsync(KEEP_ALIVE_PERIOD_MS));
    expect(fetchMock).toHaveBeenCalledTimes(2);
    rerender({ active: false });
    expect(log).toHaveBeenCalledWith("[Keep-Alive] Stopped - no active timers");
    await act(() => vi.advanceTimersByTimeAsync(3 * KEEP_ALIVE_PERIOD_MS));
    expect(fetchMock).toHaveBeenCalledTimes(2);
  });

  it("only logs a failed ping", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    fetchMock.mockRejectedValue(new TypeError("Failed to fetch"));
    renderHook(() => useKeepAlive(true));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(warn).toHaveBeenCalledWith("[Keep-Alive] Failed to ping server:", expect.any(TypeError));
  });
});
