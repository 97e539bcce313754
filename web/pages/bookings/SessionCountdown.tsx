import { memo, type CSSProperties } from "react";
import { Clock } from "lucide-react";
import { useSecondTick } from "@/app/clock/secondTick";
import { useServerClock } from "@/app/clock/useServerClock";
import { mergeClassNames } from "@/ui/merge-class-names";
import { COUNTDOWN_TONE_CLASS, countdownTone, formatRemaining } from "./countdown";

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

  const text = formatRemaining(remaining);
  return (
    <span className="inline-flex items-center gap-1" style={style}>
      <Clock className="h-3.5 w-3.5" />
      {/* A box of the text's own size, and a block in it that nothing inside
          can resize: each second's new text is laid out within it, not
          across the table around it. */}
      <span className="h-5" style={{ width: `${text.length}ch` }}>
        <span
          data-testid="timer-display"
          className={mergeClassNames(
            "block h-full font-mono leading-5",
            COUNTDOWN_TONE_CLASS[countdownTone(remaining)],
          )}
          style={{ contain: "size layout style" }}
        >
          {text}
        </span>
      </span>
    </span>
  );
});
