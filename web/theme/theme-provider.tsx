import { useCallback, useLayoutEffect, useMemo, useState, type ReactNode } from "react";
import { ThemeContext, type ThemeContextValue } from "./theme-context";
import {
  DEFAULT_THEME_MODE,
  applyTheme,
  readStoredTheme,
  toggledTheme,
  usableTheme,
  type ThemeMode,
  type ThemeValue,
} from "./theme-mode";

export interface ThemeProviderProps {
  children?: ReactNode;
  /** Mode used when nothing usable is stored; "light" unless given. */
  defaultTheme?: ThemeMode;
}

function browserStorage(): Storage | undefined {
  try {
    return typeof window === "undefined" ? undefined : window.localStorage;
  } catch {
    return undefined;
  }
}

/**
 * Owns the colour mode: starts from browser storage, and whenever the mode
 * changes (and once at mount) puts it on the document's root element and
 * writes it back to storage. Runs on the page's script thread only.
 */
export function ThemeProvider({ children, defaultTheme = DEFAULT_THEME_MODE }: ThemeProviderProps) {
  const [theme, setTheme] = useState<ThemeValue>(() =>
    readStoredTheme(browserStorage(), defaultTheme),
  );

  // Layout effect so the stored mode replaces the markup's "dark" before paint.
  useLayoutEffect(() => {
    applyTheme(document.documentElement, browserStorage(), theme);
  }, [theme]);

  const toggleTheme = useCallback(() => setTheme((current) => toggledTheme(current)), []);
  // A value that cannot be a class would make the root element throw.
  const setUsableTheme = useCallback(
    (mode: ThemeValue) => setTheme(usableTheme(mode, defaultTheme)),
    [defaultTheme],
  );

  const value = useMemo<ThemeContextValue>(
    () => ({ theme, setTheme: setUsableTheme, toggleTheme }),
    [theme, setUsableTheme, toggleTheme],
  );

  return <ThemeContext.Provider value={value}>{children}</ThemeContext.Provider>;
}
