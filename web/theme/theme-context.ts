import { createContext } from "react";
import type { ThemeValue } from "./theme-mode";

export interface ThemeContextValue {
  theme: ThemeValue;
  setTheme: (mode: ThemeValue) => void;
  toggleTheme: () => void;
}

export const ThemeContext = createContext<ThemeContextValue | null>(null);
