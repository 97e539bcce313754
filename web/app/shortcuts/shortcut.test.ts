import { describe, expect, it } from "vitest";
import {
  findShortcut,
  formatShortcut,
  groupShortcutsByCategory,
  isTypingTarget,
  sameBinding,
  shortcutRowTestId,
  type KeyPress,
} from "./shortcut";
import { buildGlobalShortcuts } from "./globalShortcuts";

const press = (key: string, mods: Partial<Omit<KeyPress, "key">> = {}): KeyPress => ({
  key,
  ctrlKey: false,
  altKey: false,
  shiftKey: false,
  metaKey: false,
  ...mods,
});

describe("findShortcut over the global list", () => {
  const calls: string[] = [];
  const list = buildGlobalShortcuts({
    openShortcutsDialog: () => calls.push("help"),
    lock: () => calls.push("lock"),
    navigate: (path) => calls.push(`go ${path}`),
  });

  it.each([
    ["Shift+?", press("?", { shiftKey: true }), "Show keyboard shortcuts"],
    ["Ctrl+K", press("k", { ctrlKey: true }), "Show keyboard shortcuts"],
    [
      "Alt+Shift+6 (an absent Shift is not checked without Ctrl)",
      press("6", { altKey: true, shiftKey: true }),
      "Go to Food Management",
    ],
    ["Ctrl+L", press("l", { ctrlKey: true }), "Lock screen"],
    ["Ctrl+L with caps lock", press("L", { ctrlKey: true }), "Lock screen"],
    ["Alt+6", press("6", { altKey: true }), "Go to Food Management"],
    ["Alt+9", press("9", { altKey: true }), "Go to Reports"],
  ])("%s selects %s", (_name, keyPress, description) => {
    expect(findShortcut(keyPress, list)?.description).toBe(description);
  });

  it.each([
    ["Alt+2 (no such shortcut)", press("2", { altKey: true })],
    ["a plain k", press("k")],
    ["a plain 6", press("6")],
    ["Ctrl+6 (Alt is required)", press("6", { ctrlKey: true })],
    ["? without Shift", press("?")],
    ["Ctrl+Shift+K (Shift held on a Ctrl shortcut)", press("K", { ctrlKey: true, shiftKey: true })],
    ["Ctrl+Shift+B (the sidebar stays)", press("B", { ctrlKey: true, shiftKey: true })],
  ])("%s selects nothing", (_name, keyPress) => {
    expect(findShortcut(keyPress, list)).toBeUndefined();
  });

  it("takes the first match in list order and runs the navigation action", () => {
    const shadowing = [
      { key: "x", description: "first" },
      { key: "x", ctrlKey: true, description: "second" },
    ];
    expect(findShortcut(press("x", { ctrlKey: true }), shadowing)?.description).toBe("first");
    findShortcut(press("8", { altKey: true }), list)?.action();
    expect(calls).toEqual(["go /settings"]);
  });

  it("a modifier given as false must be released", () => {
    const entry = [{ key: "s", ctrlKey: true, shiftKey: false, description: "save" }];
    expect(findShortcut(press("s", { ctrlKey: true }), entry)).toBeDefined();
    expect(findShortcut(press("S", { ctrlKey: true, shiftKey: true }), entry)).toBeUndefined();
  });
});

describe("formatShortcut", () => {
  it.each([
    [{ key: "?", shiftKey: true }, "Shift + ?"],
    [{ key: "k", ctrlKey: true }, "Ctrl + K"],
    [{ key: "1", altKey: true }, "Alt + 1"],
    [
      { key: "n", metaKey: true, shiftKey: true, altKey: true, ctrlKey: true },
      "Ctrl + Alt + Shift + ⌘ + N",
    ],
    [{ key: "Escape", ctrlKey: false }, "ESCAPE"],
  ])("%o -> %s", (shortcut, label) => {
    expect(formatShortcut(shortcut)).toBe(label);
  });
});

describe("help dialog helpers", () => {
  it("groups by first appearance, defaulting to General, and numbers rows per category", () => {
    const groups = groupShortcutsByCategory([
      { category: "Navigation", id: 1 },
      { id: 2 },
      { category: "Navigation", id: 3 },
      { category: "Dashboard", id: 4 },
    ]);
    expect(groups.map((group) => [group.category, group.shortcuts.map((s) => s.id)])).toEqual([
      ["Navigation", [1, 3]],
      ["General", [2]],
      ["Dashboard", [4]],
    ]);
    expect(shortcutRowTestId("Quick  Actions", 2)).toBe("shortcut-quick-actions-2");
  });

  it("compares bindings without the Meta key", () => {
    expect(
      sameBinding({ key: "n", ctrlKey: true }, { key: "n", ctrlKey: true, metaKey: true }),
    ).toBe(true);
    expect(sameBinding({ key: "n", ctrlKey: true }, { key: "n" })).toBe(false);
  });

  it("leaves key presses in text fields alone", () => {
    expect(isTypingTarget({ tagName: "INPUT" } as unknown as EventTarget)).toBe(true);
    expect(isTypingTarget({ tagName: "textarea" } as unknown as EventTarget)).toBe(true);
    expect(
      isTypingTarget({ tagName: "DIV", isContentEditable: true } as unknown as EventTarget),
    ).toBe(true);
    expect(
      isTypingTarget({ tagName: "BUTTON", isContentEditable: false } as unknown as EventTarget),
    ).toBe(false);
    expect(isTypingTarget(null)).toBe(false);
  });
});
