// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { Shortcut } from "./shortcut";
import { ShortcutsProvider, useRegisterShortcuts, useShortcutsContext } from "./ShortcutsProvider";
import { useKeyboardShortcuts } from "./useKeyboardShortcuts";

afterEach(cleanup);

const global: Shortcut[] = [{ key: "?", shiftKey: true, description: "help", action: () => {} }];
const wrapper = ({ children }: { children: ReactNode }) => (
  <ShortcutsProvider globalShortcuts={global}>{children}</ShortcutsProvider>
);

describe("ShortcutsProvider", () => {
  it("lists global shortcuts first, then registered ones, and unregisters by keys without Meta", () => {
    const { result } = renderHook(() => useShortcutsContext(), { wrapper });
    const save: Shortcut = { key: "s", ctrlKey: true, description: "save", action: () => {} };
    const saveMac: Shortcut = { ...save, metaKey: true, description: "save (mac)" };
    const other: Shortcut = { key: "n", altKey: true, description: "new", action: () => {} };
    act(() => result.current.registerShortcuts([save, other]));
    expect(result.current.shortcuts.map((s) => s.description)).toEqual(["help", "save", "new"]);
    act(() => result.current.unregisterShortcuts([saveMac]));
    expect(result.current.shortcuts.map((s) => s.description)).toEqual(["help", "new"]);
  });

  it("useRegisterShortcuts adds the list while mounted", () => {
    const list: Shortcut[] = [
      { key: "r", description: "refresh", category: "Dashboard", action: () => {} },
    ];
    const { result, unmount } = renderHook(
      () => {
        useRegisterShortcuts(list);
        return useShortcutsContext();
      },
      { wrapper },
    );
    expect(result.current.shortcuts.map((s) => s.description)).toEqual(["help", "refresh"]);
    unmount();
  });

  it("registering does not render the registering page again, while the help list follows", () => {
    const list: Shortcut[] = [{ key: "h", description: "hide", action: () => {} }];
    let pageRenders = 0;
    function Page() {
      pageRenders += 1;
      useRegisterShortcuts(list);
      return null;
    }
    function HelpList() {
      const { shortcuts } = useShortcutsContext();
      return <p data-testid="help">{shortcuts.map((s) => s.description).join(",")}</p>;
    }
    const { getByTestId, rerender } = render(
      <ShortcutsProvider globalShortcuts={global}>
        <Page />
        <HelpList />
      </ShortcutsProvider>,
    );
    expect(getByTestId("help").textContent).toBe("help,hide");
    expect(pageRenders).toBe(1);
    rerender(
      <ShortcutsProvider globalShortcuts={global}>
        <HelpList />
      </ShortcutsProvider>,
    );
    expect(getByTestId("help").textContent).toBe("help");
  });

  it("fails outside the provider", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => renderHook(() => useShortcutsContext())).toThrow(
      "useShortcutsContext must be used within ShortcutsProvider",
    );
    vi.restoreAllMocks();
  });
});

describe("useKeyboardShortcuts", () => {
  function Harness({ list }: { list: Shortcut[] }) {
    useKeyboardShortcuts(list);
    return (
      <div>
        <input data-testid="field" />
        <div data-testid="editable" contentEditable suppressContentEditableWarning />
        <button data-testid="plain">x</button>
      </div>
    );
  }

  it("runs the matching action and prevents the default, but not while typing", () => {
    const action = vi.fn();
    const { getByTestId } = render(
      <Harness list={[{ key: "t", ctrlKey: true, description: "theme", action }]} />,
    );
    const notPrevented = fireEvent.keyDown(getByTestId("plain"), { key: "t", ctrlKey: true });
    expect(notPrevented).toBe(false);
    expect(action).toHaveBeenCalledTimes(1);
    fireEvent.keyDown(getByTestId("field"), { key: "t", ctrlKey: true });
    expect(action).toHaveBeenCalledTimes(1);
    fireEvent.keyDown(getByTestId("plain"), { key: "x", ctrlKey: true });
    expect(action).toHaveBeenCalledTimes(1);
  });
});
