import { Keyboard, Lock } from "lucide-react";
import { ThemeToggle } from "@/theme/theme-toggle";
import { Button } from "@/ui/button";
import { SidebarTrigger } from "@/ui/sidebar";
import type { AuthSession } from "./auth/session";
import { FlipClock } from "./clock/FlipClock";
import { NotificationCenter } from "./notifications/NotificationCenter";
import { TakeTourButton } from "./TakeTourButton";
import { tourTarget } from "./tourTarget";
import { toastKeepClear } from "@/ui/toast-placement";

export function AppHeader({
  user,
  onOpenShortcuts,
  onLock,
}: {
  user: AuthSession | null;
  onOpenShortcuts: () => void;
  onLock: () => void;
}) {
  return (
    <header
      {...toastKeepClear}
      className="sticky top-0 z-50 flex items-center justify-between border-b bg-background/95 p-3 backdrop-blur supports-[backdrop-filter]:bg-background/80 flat:bg-background/95 md:p-4"
    >
      <SidebarTrigger data-testid="button-sidebar-toggle" {...tourTarget("sidebar-toggle")} />
      <div className="flex items-center gap-2 md:gap-4">
        {user && (
          <span className="hidden text-sm font-medium sm:inline" data-testid="text-user-info">
            {user.username}{" "}
            <span className="hidden text-xs text-muted-foreground md:inline">({user.role})</span>
          </span>
        )}
        <div className="hidden md:block">
          <FlipClock />
        </div>
        <div {...tourTarget("notification-center")}>
          <NotificationCenter />
        </div>
        <div {...tourTarget("theme-toggle")}>
          <ThemeToggle />
        </div>
        <Button
          variant="ghost"
          size="icon"
          className="h-8 w-8 md:h-10 md:w-10"
          aria-label="Keyboard shortcuts"
          data-testid="button-shortcuts"
          onClick={onOpenShortcuts}
        >
          <Keyboard />
        </Button>
        <TakeTourButton />
        <Button
          variant="ghost"
          size="icon"
          className="h-8 w-8 md:h-10 md:w-10"
          aria-label="Lock screen"
          data-testid="button-lock"
          onClick={onLock}
        >
          <Lock />
        </Button>
      </div>
    </header>
  );
}
