import { useEffect, useLayoutEffect, useRef, type RefObject } from "react";
import { useLocation } from "wouter";

/**
 * Puts `scroller` back at its top when the shell moves to another page by
 * its own means (a sidebar link, a shortcut, a button), so a page never
 * opens part way down because the page before it was scrolled. A move by
 * the browser's back or forward keeps the place the scroller has. Page
 * script thread only.
 */
export function useScrollTopOnNavigate(scroller: RefObject<HTMLElement | null>): void {
  const [location] = useLocation();
  const shown = useRef(location);
  const byHistory = useRef(false);

  useEffect(() => {
    // Runs before the router's own listener has drawn the new page: the
    // draw comes after the event, in a task or microtask of its own.
    const onPopState = () => {
      byHistory.current = true;
    };
    window.addEventListener("popstate", onPopState, { capture: true });
    return () => window.removeEventListener("popstate", onPopState, { capture: true });
  }, []);

  useLayoutEffect(() => {
    if (shown.current === location) return;
    shown.current = location;
    if (byHistory.current) {
      byHistory.current = false;
      return;
    }
    const el = scroller.current;
    if (el && el.scrollTop !== 0) el.scrollTop = 0;
  }, [location, scroller]);
}
