import {
  Gamepad2,
  HelpCircle,
  Home,
  Image,
  Menu,
  Sparkles,
  X,
  type LucideIcon,
} from "lucide-react";
import { useState } from "react";
import { useLocation } from "wouter";
import { ThemeToggle } from "@/theme/theme-toggle";
import { Button } from "@/ui/button";
import { Link } from "./Link";
import { pathMatches } from "./routeMatch";

const LINKS: ReadonlyArray<{ label: string; href: string; icon: LucideIcon }> = [
  { label: "Home", href: "/home", icon: Home },
  { label: "Gallery", href: "/gallery", icon: Image },
  { label: "Facilities", href: "/facilities", icon: Sparkles },
  { label: "Games", href: "/games", icon: Gamepad2 },
  { label: "Suggestions", href: "/suggestions", icon: HelpCircle },
];

/** The public pages' top bar. */
export function PublicNav() {
  const [location] = useLocation();
  const [menuOpen, setMenuOpen] = useState(false);
  const linkClass = (href: string) =>
    pathMatches(href, location)
      ? "bg-primary text-primary-foreground"
      : "text-muted-foreground hover:bg-muted";

  return (
    <nav className="sticky top-0 z-50 border-b bg-background/95 backdrop-blur supports-[backdrop-filter]:bg-background/60 flat:bg-background/95">
      <div className="container mx-auto flex h-16 items-center justify-between px-4">
        <Link
          href="/home"
          data-testid="link-logo"
          className="bg-gradient-to-r from-violet-600 to-blue-600 bg-clip-text text-xl font-bold text-transparent"
        >
          Korvinel Gaming
        </Link>
        <div className="hidden items-center gap-1 md:flex">
          {LINKS.map(({ label, href, icon: Icon }) => (
            <Link
              key={href}
              href={href}
              data-testid={`link-${label.toLowerCase()}`}
              className={`flex items-center gap-2 rounded-md px-3 py-2 text-sm font-medium ${linkClass(href)}`}
            >
              <Icon className="h-4 w-4" />
              {label}
            </Link>
          ))}
          <ThemeToggle />
        </div>
        <div className="flex items-center gap-2 md:hidden">
          <ThemeToggle />
          <Button
            variant="ghost"
            size="icon"
            data-testid="button-mobile-menu"
            aria-label={menuOpen ? "Close menu" : "Open menu"}
            onClick={() => setMenuOpen((open) => !open)}
          >
            {menuOpen ? <X /> : <Menu />}
          </Button>
        </div>
      </div>
      {menuOpen && (
        <div className="flex flex-col gap-1 border-t px-4 py-2 md:hidden">
          {LINKS.map(({ label, href, icon: Icon }) => (
            <Link
              key={href}
              href={href}
              data-testid={`mobile-link-${label.toLowerCase()}`}
              onClick={() => setMenuOpen(false)}
              className={`flex items-center gap-2 rounded-md px-3 py-2 text-sm font-medium ${linkClass(href)}`}
            >
              <Icon className="h-4 w-4" />
              {label}
            </Link>
          ))}
        </div>
      )}
    </nav>
  );
}
