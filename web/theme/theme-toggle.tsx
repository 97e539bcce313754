import { Moon, Sun } from "lucide-react";
import { Button } from "@/ui/button";
import { useTheme } from "./use-theme";

/** Header and public-bar button that flips between light and dark. */
export function ThemeToggle() {
  const { theme, toggleTheme } = useTheme();
  return (
    <Button
      variant="outline"
      size="icon"
      className="h-9 w-9"
      onClick={toggleTheme}
      data-testid="button-toggle-theme"
    >
      {theme === "light" ? <Moon /> : <Sun />}
      <span className="sr-only">Toggle theme</span>
    </Button>
  );
}
