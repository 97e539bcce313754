import { useEffect, useRef } from "react";
import { findShortcut, isTypingTarget, type Shortcut } from "./shortcut";

/**
 * Handles key-down events on the window with the given list while the calling
 * component is mounted. The latest list is always used, so callers may pass a
 * new array on every render without re-subscribing.
 */
export function useKeyboardShortcuts(shortcuts: readonly Shortcut[]): void {
  const latest = useRef(shortcuts);
  useEffect(() => {
    latest.current = shortcuts;
  }, [shortcuts]);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (isTypingTarget(event.target)) return;
      const match = findShortcut(event, latest.current);
      if (!match) return;
      event.preventDefault();
      match.action();
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, []);
}
