import { useEffect, useState } from "react";

/**
 * False while a component's first drawing is on its way to the screen, true
 * from the task after the frame that followed its mounting. A closed dialog
 * waits for it before it reads what only its open form needs, so those reads
 * and their answers do not hold up the page that is being drawn around it.
 */
export function useAfterFirstPaint(): boolean {
  const [painted, setPainted] = useState(false);
  useEffect(() => {
    if (painted) return;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const afterFrame = () => {
      timer = setTimeout(() => setPainted(true), 0);
    };
    const frame =
      typeof requestAnimationFrame === "function" ? requestAnimationFrame(afterFrame) : null;
    if (frame === null) afterFrame();
    return () => {
      if (frame !== null) cancelAnimationFrame(frame);
      if (timer !== undefined) clearTimeout(timer);
    };
  }, [painted]);
  return painted;
}
