// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, cleanup, render, renderHook, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { ThemeProvider } from "./theme-provider";
import { ThemeToggle } from "./theme-toggle";
import { useTheme } from "./use-theme";

const root = document.documentElement;

function modeClasses(): string[] {
  return [...root.classList];
}

function startWith(stored: string | null) {
  if (stored !== null) localStorage.setItem("theme", stored);
  return renderHook(() => useTheme(), {
    wrapper: ({ children }: { children: ReactNode }) => <ThemeProvider>{children}</ThemeProvider>,
  });
}

describe("ThemeProvider", () => {
  beforeEach(() => {
    localStorage.clear();
    // The page's markup names "dark" before any script runs.
    root.className = "dark";
  });
  afterEach(() => {
    cleanup();
    vi.restoreAllMocks();
  });

  it.each([
    // stored value, mode in use and on the root element
    [null, "light"],
    ["light", "light"],
    ["dark", "dark"],
    // Unknown single words are kept as they are (no dark rules match them).
    ["sepia", "sepia"],
    // Values that cannot be a class fall back to the default.
    ["", "light"],
    ["   ", "light"],
    ["dark mode", "light"],
    ["dark\t", "light"],
  ])("stored %j starts in %j, puts it on the root and stores it", (stored, expected) => {
    const { result } = startWith(stored);
    expect(result.current.theme).toBe(expected);
    expect(modeClasses()).toEqual([expected]);
    expect(localStorage.getItem("theme")).toBe(expected);
  });

  it("honours a different default mode when nothing is stored", () => {
    const { result } = renderHook(() => useTheme(), {
      wrapper: ({ children }: { children: ReactNode }) => (
        <ThemeProvider defaultTheme="dark">{children}</ThemeProvider>
      ),
    });
    expect(result.current.theme).toBe("dark");
    expect(modeClasses()).toEqual(["dark"]);
  });

  it("toggling twice returns to the first mode with one mode class on the root", () => {
    const { result } = startWith("dark");
    act(() => result.current.toggleTheme());
    expect(modeClasses()).toEqual(["light"]);
    expect(localStorage.getItem("theme")).toBe("light");
    act(() => result.current.toggleTheme());
    expect(result.current.theme).toBe("dark");
    expect(modeClasses()).toEqual(["dark"]);
    expect(localStorage.getItem("theme")).toBe("dark");
  });

  it("one toggle turns an unknown stored word into light", () => {
    const { result } = startWith("sepia");
    act(() => result.current.toggleTheme());
    expect(result.current.theme).toBe("light");
    expect(localStorage.getItem("theme")).toBe("light");
    expect(root.classList.contains("light")).toBe(true);
    expect(root.classList.contains("dark")).toBe(false);
  });

  it.each([
    ["dark", "dark"],
    ["sepia", "sepia"],
    // Not a class: the default applies instead of the page failing.
    ["", "light"],
    ["dark mode", "light"],
  ])("setTheme(%j) applies and stores %j", (mode, expected) => {
    const { result } = startWith("dark");
    act(() => result.current.setTheme(mode));
    expect(modeClasses()).toEqual([expected]);
    expect(localStorage.getItem("theme")).toBe(expected);
  });

  it("keeps working when browser storage refuses access", () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("denied");
    });
    const { result } = startWith(null);
    expect(result.current.theme).toBe("light");
    act(() => result.current.toggleTheme());
    expect(modeClasses()).toEqual(["dark"]);
  });

  it("useTheme outside a provider fails with a clear message", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => renderHook(() => useTheme())).toThrow(
      "useTheme must be used within a ThemeProvider",
    );
  });
});

describe("ThemeToggle", () => {
  beforeEach(() => {
    localStorage.clear();
    root.className = "dark";
  });
  afterEach(cleanup);

  it("shows the moon in light mode, the sun otherwise, and flips the mode", () => {
    render(
      <ThemeProvider>
        <ThemeToggle />
      </ThemeProvider>,
    );
    const button = screen.getByTestId("button-toggle-theme");
    expect(button.textContent).toBe("Toggle theme");
    expect(button.querySelector(".lucide-moon")).not.toBeNull();
    act(() => button.click());
    expect(modeClasses()).toEqual(["dark"]);
    expect(button.querySelector(".lucide-sun")).not.toBeNull();
  });
});
