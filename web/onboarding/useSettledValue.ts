// A value shown once it has stood still: it follows `value` when `value`
// has not changed for `settleMs`, so a run of quick changes shows only its
// end. Page script thread only.

import { useEffect, useState } from "react";

export function useSettledValue<T>(
  value: T,
  settleMs: number,
  equal: (a: T, b: T) => boolean = Object.is,
): T {
  const [settled, setSettled] = useState(value);
  const behind = !equal(settled, value);

  useEffect(() => {
    if (!behind) return;
    const timer = setTimeout(() => setSettled(value), settleMs);
    return () => clearTimeout(timer);
  }, [behind, value, settleMs]);

  return settled;
}
