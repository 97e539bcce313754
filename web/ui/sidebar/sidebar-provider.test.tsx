// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  act,
  cleanup,
  fireEvent,
  render,
  renderHook,
  screen,
  waitFor,
} from "@testing-library/react";
import { useEffect } from "react";
import { flushSync } from "react-dom";
import {
  Sidebar,
  SidebarContent,
  SidebarProvider,
  SidebarTrigger,
  useSidebar,
  type SidebarProviderProps,
} from "./index";

// A window whose width the test sets; media listeners hear about changes.
const mediaListeners = new Set<() => void>();

function setWindowWidth(width: number) {
  Object.defineProperty(window, "innerWidth", { configurable: true, value: width });
  for (const listener of mediaListeners) listener();
}

function installMatchMedia() {
  window.matchMedia = ((query: string) => ({
    media: query,
    get matches() {
      return window.innerWidth <= 767;
    },
    addEventListener: (_type: string, listener: () => void) => mediaListeners.add(listener),
    removeEventListener: (_type: string, listener: () => void) => mediaListeners.delete(listener),
  })) as unknown as typeof window.matchMedia;
}

// Records every write to document.cookie (jsdom hides the attributes on read).
function recordCookieWrites(): string[] {
  const writes: string[] = [];
  const native = Object.getOwnPropertyDescriptor(Document.prototype, "cookie")!;
  Object.defineProperty(document, "cookie", {
    configurable: true,
    get: () => native.get!.call(document),
    set: (value: string) => {
      writes.push(value);
      native.set!.call(document, value);
    },
  });
  return writes;
}

function Probe() {
  const { state, open, openMobile, isMobile } = useSidebar();
  return (
    <output data-testid="probe">{JSON.stringify({ state, open, openMobile, isMobile })}</output>
  );
}

function probe(): { state: string; open: boolean; openMobile: boolean; isMobile: boolean } {
  return JSON.parse(screen.getByTestId("probe").textContent ?? "{}");
}

/**
 * Stands in for the shell's global shortcut list, which also answers Ctrl+B by
 * pressing the header's trigger. `rerenderFirst` lets React finish the first
 * toggle's render before the press, as a browser may between listeners.
 */
function ShortcutListPressingTrigger({ rerenderFirst }: { rerenderFirst: boolean }) {
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (!event.ctrlKey || event.key !== "b") return;
      if (rerenderFirst) flushSync(() => {});
      screen.getByTestId("button-sidebar-toggle").click();
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [rerenderFirst]);
  return null;
}

function renderShell(props: SidebarProviderProps = {}, rerenderFirst = false) {
  return render(
    <SidebarProvider {...props}>
      <ShortcutListPressingTrigger rerenderFirst={rerenderFirst} />
      <Sidebar>
        <SidebarContent>navigation</SidebarContent>
      </Sidebar>
      <main>
        <SidebarTrigger data-testid="button-sidebar-toggle" />
        <input data-testid="field" />
        <Probe />
      </main>
    </SidebarProvider>,
  );
}

const reactActEnvironment = globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean };

describe("SidebarProvider", () => {
  let cookieWrites: string[];

  beforeEach(() => {
    installMatchMedia();
    setWindowWidth(1280);
    cookieWrites = recordCookieWrites();
  });
  afterEach(() => {
    cleanup();
    mediaListeners.clear();
    delete (document as { cookie?: string }).cookie;
    reactActEnvironment.IS_REACT_ACT_ENVIRONMENT = true;
    vi.restoreAllMocks();
  });

  it("starts expanded even when the cookie says collapsed", () => {
    document.cookie = "sidebar_state=false; path=/";
    renderShell();
    expect(probe()).toMatchObject({ state: "expanded", open: true, isMobile: false });
  });

  describe.each([
    { width: 1280, key: "open" as const },
    { width: 767, key: "openMobile" as const },
  ])("at $width px", ({ width, key }) => {
    beforeEach(() => setWindowWidth(width));

    it("one Ctrl+B toggles once although two handlers answer it", () => {
      renderShell();
      const before = probe()[key];
      fireEvent.keyDown(screen.getByTestId("field"), { key: "b", ctrlKey: true });
      expect(probe()[key]).toBe(!before);
      fireEvent.keyDown(document.body, { key: "b", metaKey: true });
      expect(probe()[key]).toBe(before);
    });

    it("one Ctrl+B toggles once even when React renders between the handlers", async () => {
      // Dispatch as the browser does, outside act, so renders happen on their own.
      reactActEnvironment.IS_REACT_ACT_ENVIRONMENT = false;
      renderShell({}, true);
      const before = probe()[key];
      screen
        .getByTestId("field")
        .dispatchEvent(new KeyboardEvent("keydown", { key: "b", ctrlKey: true, bubbles: true }));
      await waitFor(() => expect(probe()[key]).toBe(!before));
      await new Promise((resolve) => setTimeout(resolve, 10));
      expect(probe()[key]).toBe(!before);
    });

    it("ignores other keys with Ctrl, including Ctrl+Shift+B", () => {
      renderShell();
      const before = probe();
      for (const init of [
        { key: "B", ctrlKey: true, shiftKey: true },
        { key: "b" },
        { key: "n", ctrlKey: true },
      ]) {
        fireEvent.keyDown(screen.getByTestId("field"), init);
      }
      expect(probe()).toEqual(before);
    });

    it("a trigger click runs the caller's handler, then toggles", () => {
      const calls: string[] = [];
      render(
        <SidebarProvider>
          <SidebarTrigger onClick={() => calls.push(probe()[key] ? "was open" : "was closed")} />
          <Probe />
        </SidebarProvider>,
      );
      const before = probe()[key];
      fireEvent.click(screen.getByRole("button", { name: "Toggle Sidebar" }));
      expect(calls).toEqual([before ? "was open" : "was closed"]);
      expect(probe()[key]).toBe(!before);
    });
  });

  it("prevents the browser's own Ctrl+B action", () => {
    renderShell();
    const event = new KeyboardEvent("keydown", { key: "b", ctrlKey: true, cancelable: true });
    act(() => {
      window.dispatchEvent(event);
    });
    expect(event.defaultPrevented).toBe(true);
  });

  it("writes the desktop state to the cookie for 7 days on every change", () => {
    renderShell();
    expect(cookieWrites).toEqual([]);
    fireEvent.click(screen.getByTestId("button-sidebar-toggle"));
    fireEvent.click(screen.getByTestId("button-sidebar-toggle"));
    expect(cookieWrites).toEqual([
      "sidebar_state=false; path=/; max-age=604800",
      "sidebar_state=true; path=/; max-age=604800",
    ]);
  });

  it("the mobile sheet's state is separate and writes no cookie", () => {
    setWindowWidth(767);
    renderShell();
    fireEvent.click(screen.getByTestId("button-sidebar-toggle"));
    expect(probe()).toMatchObject({ open: true, openMobile: true, isMobile: true });
    expect(cookieWrites).toEqual([]);
  });

  it("a controlled provider hands the new value to its owner and still writes the cookie", () => {
    const onOpenChange = vi.fn();
    renderShell({ open: false, onOpenChange });
    expect(probe().state).toBe("collapsed");
    fireEvent.click(screen.getByTestId("button-sidebar-toggle"));
    expect(onOpenChange).toHaveBeenCalledWith(true);
    expect(probe().state).toBe("collapsed"); // the owner did not change it
    expect(cookieWrites).toEqual(["sidebar_state=true; path=/; max-age=604800"]);
  });

  it("useSidebar outside a provider fails with a clear message", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => renderHook(() => useSidebar())).toThrow(
      "useSidebar must be used within a SidebarProvider.",
    );
  });
});

describe("Sidebar frame", () => {
  beforeEach(installMatchMedia);
  afterEach(() => {
    cleanup();
    mediaListeners.clear();
  });

  function frameAt(width: number) {
    setWindowWidth(width);
    renderShell();
  }

  it("is a side sheet at 767 px, opened by the trigger and titled for screen readers", () => {
    frameAt(767);
    expect(document.querySelector('[data-slot="sidebar-container"]')).toBeNull();
    expect(screen.queryByText("navigation")).toBeNull();
    fireEvent.click(screen.getByTestId("button-sidebar-toggle"));
    const sheet = screen.getByRole("dialog");
    expect(sheet.getAttribute("data-mobile")).toBe("true");
    expect(screen.getByText("Sidebar")).toBeTruthy();
    expect(screen.getByText("Displays the mobile sidebar.")).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Close" })).toBeNull();
    expect(sheet.textContent).toContain("navigation");
  });

  it("is the fixed column at 768 px and marks its collapsed state", () => {
    frameAt(768);
    const frame = document.querySelector('[data-slot="sidebar"]')!;
    expect(document.querySelector('[data-slot="sidebar-container"]')).not.toBeNull();
    expect(frame.getAttribute("data-state")).toBe("expanded");
    expect(frame.getAttribute("data-collapsible")).toBe("");
    fireEvent.click(screen.getByTestId("button-sidebar-toggle"));
    expect(frame.getAttribute("data-state")).toBe("collapsed");
    expect(frame.getAttribute("data-collapsible")).toBe("offcanvas");
  });

  it("follows the window across the breakpoint, each form keeping its own state", () => {
    frameAt(1280);
    fireEvent.click(screen.getByTestId("button-sidebar-toggle"));
    act(() => setWindowWidth(700));
    expect(probe()).toMatchObject({ isMobile: true, open: false, openMobile: false });
    act(() => setWindowWidth(1024));
    expect(probe()).toMatchObject({ isMobile: false, state: "collapsed" });
  });
});
