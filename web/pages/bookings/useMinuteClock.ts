import { useEffect, useState } from "react";
import { getTime } from "@/app/clock/serverClock";

/**
 * Now, to the minute, for a form whose choices depend on the time of day:
 * re-renders when the minute changes while `live` is true. It looks once a
 * second rather than sleeping until the next minute, so a clock that jumps
 * (the computer set right, waking from sleep) is followed at once.
 */
export function useMinuteClock(live: boolean): Date {
  const [minute, setMinute] = useState(() => Math.floor(getTime().getTime() / 60_000));
  useEffect(() => {
    if (!live) return;
    const look = () => setMinute(Math.floor(getTime().getTime() / 60_000));
    look();
    const timer = setInterval(look, 1000);
    return () => clearInterval(timer);
  }, [live]);
  return new Date(minute * 60_000);
}
