import { useEffect, useState } from "react";
import { MOBILE_BREAKPOINT_PX } from "./sidebar-constants";

function measure(): boolean {
  return typeof window !== "undefined" && window.innerWidth < MOBILE_BREAKPOINT_PX;
}

/**
 * Whether the window is narrower than the mobile breakpoint, measured again
 * whenever the "at most 767 px" media condition starts or stops holding.
 */
export function useIsMobile(): boolean {
  const [isMobile, setIsMobile] = useState(measure);

  useEffect(() => {
    const update = () => setIsMobile(measure());
    update();
    if (typeof window.matchMedia !== "function") {
      // Engines without media queries: follow every resize instead.
      window.addEventListener("resize", update);
      return () => window.removeEventListener("resize", update);
    }
    const query = window.matchMedia(`(max-width: ${MOBILE_BREAKPOINT_PX - 1}px)`);
    query.addEventListener("change", update);
    return () => query.removeEventListener("change", update);
  }, []);

  return isMobile;
}
