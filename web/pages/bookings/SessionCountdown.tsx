import { useEffect, useState, type CSSProperties } from "react";
import { Clock } from "lucide-react";
import { useServerClock } from "@/app/clock/useServerClock";
import { mergeClassNames } from "@/ui/merge-class-names";
import { COUNTDOWN_TONE_CLASS, countdownTone, formatRemaining } from "./countdown";

/** Time left until `endTime`, refreshed every second while shown. */
export function SessionCountdown({
  endTime,
  style,
}: {
  endTime: Date | string;
  style?: CSSProperties;
}) {
  const { isReady, getTime } = useServerClock();
  const end = new Date(endTime).getTime();
  const [remaining, setRemaining] = useState(() => end - Date.now());

  useEffect(() => {
    const tick = () => setRemaining(end - (isReady ? getTime() : new Date()).getTime());
    tick();
    const timer = window.setInterval(tick, 1000);
    return () => window.clearInterval(timer);
  }, [end, isReady, getTime]);

  return (
    <span className="inline-flex items-center gap-1" style={style}>
      <Clock className="h-3.5 w-3.5" />
      <span
        data-testid="timer-display"
        className={mergeClassNames("font-mono", COUNTDOWN_TONE_CLASS[countdownTone(remaining)])}
      >
        {formatRemaining(remaining)}
      </span>
    </span>
  );
}
