import {
  useCallback,
  useEffect,
  useMemo,
  useRef,
  useState,
  type CSSProperties,
  type ComponentProps,
} from "react";
import { TooltipProvider } from "@/ui/tooltip";
import { mergeClassNames } from "@/ui/merge-class-names";
import { SidebarContext, type SidebarContextValue } from "./sidebar-context";
import {
  SIDEBAR_COOKIE_MAX_AGE_S,
  SIDEBAR_COOKIE_NAME,
  SIDEBAR_KEYBOARD_SHORTCUT,
  SIDEBAR_WIDTH,
  SIDEBAR_WIDTH_ICON,
} from "./sidebar-constants";
import { useIsMobile } from "./use-is-mobile";

export type SidebarProviderProps = ComponentProps<"div"> & {
  defaultOpen?: boolean;
  open?: boolean;
  onOpenChange?: (open: boolean) => void;
};

function writeSidebarCookie(open: boolean): void {
  document.cookie = `${SIDEBAR_COOKIE_NAME}=${open}; path=/; max-age=${SIDEBAR_COOKIE_MAX_AGE_S}`;
}

/**
 * Owns the sidebar's open state (desktop and mobile sheet separately) and the
 * Ctrl/Cmd+B shortcut. The state always starts from `defaultOpen`; the cookie
 * is only written. Runs on the page's script thread.
 */
export function SidebarProvider({
  defaultOpen = true,
  open: openProp,
  onOpenChange,
  className,
  style,
  children,
  ...props
}: SidebarProviderProps) {
  const isMobile = useIsMobile();
  const [openMobile, setOpenMobile] = useState(false);
  const [storedOpen, setStoredOpen] = useState(defaultOpen);
  const controlled = openProp !== undefined;
  const open = controlled ? openProp : storedOpen;

  // New values are computed from this render's state, so two toggles raised by
  // one event (the shortcut here and a shortcut list pressing the trigger)
  // agree on the result instead of cancelling out.
  const setOpen = useCallback<SidebarContextValue["setOpen"]>(
    (value) => {
      const next = typeof value === "function" ? value(open) : value;
      if (!controlled) setStoredOpen(next);
      onOpenChange?.(next);
      writeSidebarCookie(next);
    },
    [open, controlled, onOpenChange],
  );

  // The key press being dispatched, if any: one press toggles at most once,
  // even when the state has already re-rendered between its listeners.
  const pressRef = useRef<{ toggled: boolean } | null>(null);

  const toggleSidebar = useCallback(() => {
    const press = pressRef.current;
    if (press) {
      if (press.toggled) return;
      press.toggled = true;
    }
    if (isMobile) setOpenMobile(!openMobile);
    else setOpen(!open);
  }, [isMobile, openMobile, open, setOpen]);

  const toggleRef = useRef(toggleSidebar);
  useEffect(() => {
    toggleRef.current = toggleSidebar;
  }, [toggleSidebar]);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== SIDEBAR_KEYBOARD_SHORTCUT || !(event.ctrlKey || event.metaKey)) return;
      event.preventDefault();
      const press = { toggled: false };
      pressRef.current = press;
      // Every listener of this event runs within the current task.
      setTimeout(() => {
        if (pressRef.current === press) pressRef.current = null;
      }, 0);
      toggleRef.current();
    };
    // Capture phase: runs before any handler that might stop the event.
    window.addEventListener("keydown", onKeyDown, true);
    return () => window.removeEventListener("keydown", onKeyDown, true);
  }, []);

  const value = useMemo<SidebarContextValue>(
    () => ({
      state: open ? "expanded" : "collapsed",
      open,
      setOpen,
      isMobile,
      openMobile,
      setOpenMobile,
      toggleSidebar,
    }),
    [open, setOpen, isMobile, openMobile, toggleSidebar],
  );

  return (
    <SidebarContext.Provider value={value}>
      <TooltipProvider delayDuration={0}>
        <div
          data-slot="sidebar-wrapper"
          style={
            {
              "--sidebar-width": SIDEBAR_WIDTH,
              "--sidebar-width-icon": SIDEBAR_WIDTH_ICON,
              ...style,
            } as CSSProperties
          }
          className={mergeClassNames(
            "group/sidebar-wrapper flex min-h-svh w-full has-data-[variant=inset]:bg-sidebar",
            className,
          )}
          {...props}
        >
          {children}
        </div>
      </TooltipProvider>
    </SidebarContext.Provider>
  );
}
