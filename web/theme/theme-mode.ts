/**
 * The interface's colour mode. Stored values other than these two are kept
 * as they are (they simply match no dark rules), hence the open string.
 */
export type ThemeMode = "light" | "dark";

/** A mode as held by the provider: one of the two modes or a stored unknown word. */
export type ThemeValue = ThemeMode | (string & {});

export const THEME_STORAGE_KEY = "theme";
export const DEFAULT_THEME_MODE: ThemeMode = "light";

/**
 * Reads the stored mode. Any stored word is taken unchanged; an empty value
 * or one with white space in it is ignored, since it cannot be put on the
 * root element as a class. Storage that cannot be read counts as empty.
 */
export function readStoredTheme(storage: Storage | undefined, fallback: ThemeValue): ThemeValue {
  let stored: string | null = null;
  try {
    stored = storage?.getItem(THEME_STORAGE_KEY) ?? null;
  } catch {
    stored = null;
  }
  return stored === null ? fallback : usableTheme(stored, fallback);
}

/**
 * The value itself when it can be put on an element as a class (a non-empty
 * word without white space), otherwise the fallback.
 */
export function usableTheme(value: string, fallback: ThemeValue): ThemeValue {
  return value === "" || /\s/.test(value) ? fallback : value;
}

/** Puts the mode on the root element as its only "light"/"dark" class and stores it. */
export function applyTheme(root: Element, storage: Storage | undefined, mode: ThemeValue): void {
  root.classList.remove("light", "dark");
  root.classList.add(mode);
  try {
    storage?.setItem(THEME_STORAGE_KEY, mode);
  } catch {
    // Storage full or disabled: the mode still applies for this page load.
  }
}

/** "light" becomes "dark"; every other value becomes "light". */
export function toggledTheme(mode: ThemeValue): ThemeMode {
  return mode === "light" ? "dark" : "light";
}
