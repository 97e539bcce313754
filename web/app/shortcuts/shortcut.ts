// Keyboard shortcut records and the pure rules around them: which shortcut a
// key press selects, and how a shortcut is labelled in the help dialog.

export interface Shortcut {
  key: string;
  ctrlKey?: boolean;
  altKey?: boolean;
  shiftKey?: boolean;
  metaKey?: boolean;
  description: string;
  action: () => void;
  category?: string;
}

export const DEFAULT_SHORTCUT_CATEGORY = "General";

/** The part of a key-down event the matcher looks at. */
export interface KeyPress {
  key: string;
  ctrlKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
  metaKey: boolean;
}

const MODIFIERS = ["ctrlKey", "altKey", "shiftKey", "metaKey"] as const;

/**
 * The first shortcut whose key equals the pressed key (ignoring letter case)
 * and whose every given modifier equals the press. A modifier a shortcut
 * leaves out is not checked, except Shift on a Ctrl or ⌘ shortcut: Ctrl+B is
 * not Ctrl+Shift+B, so a held Shift keeps such a shortcut from firing.
 */
export function findShortcut<T extends Omit<Shortcut, "action" | "description">>(
  press: KeyPress,
  shortcuts: readonly T[],
): T | undefined {
  const pressed = press.key.toLowerCase();
  return shortcuts.find(
    (shortcut) =>
      shortcut.key.toLowerCase() === pressed &&
      MODIFIERS.every(
        (modifier) => shortcut[modifier] === undefined || shortcut[modifier] === press[modifier],
      ) &&
      !(
        press.shiftKey &&
        shortcut.shiftKey === undefined &&
        (shortcut.ctrlKey === true || shortcut.metaKey === true)
      ),
  );
}

/** "Ctrl + Alt + Shift + ⌘ + K": the set modifiers in fixed order, then the key. */
export function formatShortcut(shortcut: Omit<Shortcut, "action" | "description">): string {
  const parts: string[] = [];
  if (shortcut.ctrlKey) parts.push("Ctrl");
  if (shortcut.altKey) parts.push("Alt");
  if (shortcut.shiftKey) parts.push("Shift");
  if (shortcut.metaKey) parts.push("⌘");
  parts.push(shortcut.key.toUpperCase());
  return parts.join(" + ");
}

/** Whether two shortcuts bind the same keys, as the registry compares them (not Meta). */
export function sameBinding(
  a: Omit<Shortcut, "action" | "description">,
  b: Omit<Shortcut, "action" | "description">,
): boolean {
  return (
    a.key === b.key && a.ctrlKey === b.ctrlKey && a.altKey === b.altKey && a.shiftKey === b.shiftKey
  );
}

/** Key presses typed into text fields are left to the field. */
export function isTypingTarget(target: EventTarget | null): boolean {
  if (!target || typeof target !== "object") return false;
  const element = target as { tagName?: unknown; isContentEditable?: unknown };
  const tag = typeof element.tagName === "string" ? element.tagName.toUpperCase() : "";
  return tag === "INPUT" || tag === "TEXTAREA" || element.isContentEditable === true;
}

/** Test id of one row of the help dialog, e.g. "shortcut-general-0". */
export function shortcutRowTestId(category: string, index: number): string {
  return `shortcut-${category.toLowerCase().replace(/\s+/g, "-")}-${index}`;
}

/** Groups shortcuts by category, in the order in which categories first appear. */
export function groupShortcutsByCategory<T extends Pick<Shortcut, "category">>(
  shortcuts: readonly T[],
): Array<{ category: string; shortcuts: T[] }> {
  const groups = new Map<string, T[]>();
  for (const shortcut of shortcuts) {
    const category = shortcut.category ?? DEFAULT_SHORTCUT_CATEGORY;
    const list = groups.get(category);
    if (list) list.push(shortcut);
    else groups.set(category, [shortcut]);
  }
  return [...groups].map(([category, list]) => ({ category, shortcuts: list }));
}
