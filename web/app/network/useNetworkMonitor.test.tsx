// @vitest-environment jsdom
import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useNetworkMonitor } from "./useNetworkMonitor";

const healthy = () => Promise.resolve(new Response("ok", { status: 200 }));
const failing = () => Promise.reject(new TypeError("Failed to fetch"));
const advance = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

let fetchMock: ReturnType<typeof vi.fn>;

beforeEach(() => {
  vi.useFakeTimers();
  fetchMock = vi.fn(healthy);
  vi.stubGlobal("fetch", fetchMock);
  vi.spyOn(console, "warn").mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("useNetworkMonitor", () => {
  it("raises the alert after three failed checks, repeats it while offline, and clears on success", async () => {
    fetchMock.mockImplementation(failing);
    const { result } = renderHook(() => useNetworkMonitor());
    await advance(0); // the check at start fails (1)
    await advance(30_000); // 2
    expect(result.current.showAlert).toBe(false);
    expect(result.current.isOnline).toBe(true);
    await advance(30_000); // 3
    expect(result.current).toMatchObject({ showAlert: true, isOnline: false });

    act(() => result.current.handleDismiss());
    expect(result.current.showAlert).toBe(false);
    await advance(5_000);
    expect(result.current.showAlert).toBe(true);

    fetchMock.mockImplementation(healthy);
    await advance(30_000);
    expect(result.current).toMatchObject({ showAlert: false, isOnline: true });
    await advance(15_000);
    expect(result.current.showAlert).toBe(false);
  });

  it("a success between failures resets the count", async () => {
    fetchMock
      .mockImplementationOnce(failing)
      .mockImplementationOnce(failing)
      .mockImplementationOnce(healthy)
      .mockImplementation(failing);
    const { result } = renderHook(() => useNetworkMonitor());
    await advance(0);
    await advance(60_000); // fail, fail, then success
    await advance(60_000); // two more failures
    expect(result.current.showAlert).toBe(false);
    await advance(30_000);
    expect(result.current.showAlert).toBe(true);
  });

  it("follows the browser's offline and online events at once", async () => {
    const { result } = renderHook(() => useNetworkMonitor());
    await advance(0);
    const calls = fetchMock.mock.calls.length;
    act(() => {
      window.dispatchEvent(new Event("offline"));
    });
    expect(result.current).toMatchObject({ showAlert: true, isOnline: false });
    act(() => {
      window.dispatchEvent(new Event("online"));
    });
    expect(result.current).toMatchObject({ showAlert: false, isOnline: true });
    await advance(0);
    expect(fetchMock.mock.calls.length).toBe(calls + 1);
    await advance(10_000);
    expect(result.current.showAlert).toBe(false);
  });

  it("aborts a health request that hangs and counts it as a failure", async () => {
    fetchMock.mockImplementation(
      (_url: string, init?: RequestInit) =>
        new Promise((_resolve, reject) => {
          init?.signal?.addEventListener("abort", () =>
            reject(new DOMException("aborted", "AbortError")),
          );
        }),
    );
    renderHook(() => useNetworkMonitor());
    await advance(20_000);
    expect(console.warn).toHaveBeenCalledWith(
      "[Network Monitor] Health check failed:",
      expect.anything(),
    );
  });
});
