import { memo, type CSSProperties } from "react";
import { Clock } from "lucide-react";
import { useServerClock } from "@/app/clock/useServerClock";
import { mergeClassNames } from "@/ui/merge-class-names";
import { COUNTDOWN_TONE_CLASS, countdownTone, formatRemaining } from "./countdown";
import { useSecondTick } from "./secondTick";

/**
 * Time left until `endTime`, refreshed every second while shown. Only the
 * countdown itself renders on a tick; the row around it does not.
 */
export const SessionCountdown = memo(function SessionCountdown({
  endTime,
  style,
}: {
  endTime: Date | string;
  style?: CSSProperties;
}) {
  const { isReady, getTime } = useServerClock();
  useSecondTick();
  const end = new Date(endTime).getTime();
  const remaining = end - (isReady ? getTime() : new Date()).getTime();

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
});
