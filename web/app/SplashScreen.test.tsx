// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { RENDER_ERROR_KEY, RenderErrorBoundary } from "./RenderErrorBoundary";
import { SplashScreen } from "./SplashScreen";

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("SplashScreen", () => {
  it("counts to 100 and calls the latest onComplete once, about 1.78 s after mounting", () => {
    const first = vi.fn();
    const latest = vi.fn();
    const { rerender } = render(<SplashScreen onComplete={first} />);
    act(() => {
      vi.advanceTimersByTime(1000);
    });
    expect(screen.getByTestId("text-splash-progress").textContent).toBe("80%");
    rerender(<SplashScreen onComplete={latest} />);
    act(() => {
      vi.advanceTimersByTime(740);
    });
    expect(screen.getByTestId("text-splash-progress").textContent).toBe("100%");
    expect(latest).not.toHaveBeenCalled();
    act(() => {
      vi.advanceTimersByTime(60);
    });
    expect(latest).toHaveBeenCalledTimes(1);
    act(() => {
      vi.advanceTimersByTime(5000);
    });
    expect(latest).toHaveBeenCalledTimes(1);
    expect(first).not.toHaveBeenCalled();
  });
});

describe("SplashScreen on a busy computer", () => {
  it("follows the clock when ticks come late, so the splash is not stretched", () => {
    const onComplete = vi.fn();
    render(<SplashScreen onComplete={onComplete} />);
    // The script thread was blocked for 1.3 s: no tick ran meanwhile.
    vi.setSystemTime(Date.now() + 1300);
    act(() => {
      vi.advanceTimersByTime(25);
    });
    expect(screen.getByTestId("text-splash-progress").textContent).toBe("100%");
    act(() => {
      vi.advanceTimersByTime(525);
    });
    expect(onComplete).toHaveBeenCalledTimes(1);
  });
});

function Broken(): never {
  throw new Error("seat map is undefined");
}

describe("RenderErrorBoundary", () => {
  it("shows the error screen and keeps the failure in browser storage", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    localStorage.clear();
    render(
      <RenderErrorBoundary>
        <Broken />
      </RenderErrorBoundary>,
    );
    expect(screen.getByText("Korvinel POS could not open this page")).toBeTruthy();
    expect(screen.getByText("seat map is undefined")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Reload Korvinel POS" })).toBeTruthy();
    const stored = JSON.parse(localStorage.getItem(RENDER_ERROR_KEY) ?? "{}");
    expect(stored.message).toBe("seat map is undefined");
    expect(stored.stack).toContain("seat map is undefined");
    expect(stored.componentStack).toContain("Broken");
  });
});
