import { useCallback, useLayoutEffect, useRef } from "react";

/**
 * A function that stays the same across renders and always calls the
 * latest `handler`, so a memoised child given it renders again only when
 * its other properties change. For event handlers only: it must not be
 * called during rendering.
 */
export function useStableHandler<Args extends unknown[], Result>(
  handler: (...args: Args) => Result,
): (...args: Args) => Result {
  const latest = useRef(handler);
  useLayoutEffect(() => {
    latest.current = handler;
  });
  return useCallback((...args: Args) => latest.current(...args), []);
}
