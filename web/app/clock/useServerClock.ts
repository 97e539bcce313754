import { useEffect, useState } from "react";
import { getTime, isClockReady, syncServerClock } from "./serverClock";

export function useServerClock(): { isReady: boolean; getTime: () => Date } {
  const [isReady, setIsReady] = useState(isClockReady);
  useEffect(() => {
    if (isReady) return;
    let live = true;
    void syncServerClock().then(() => {
      if (live) setIsReady(true);
    });
    return () => {
      live = false;
    };
  }, [isReady]);
  return { isReady, getTime };
}
