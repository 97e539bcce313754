import { memo, useEffect, useRef, useState } from "react";
import { mergeClassNames } from "@/ui/merge-class-names";
import { formatClockFace, type ClockFace } from "./clockFormat";
import { useTickValue } from "./secondTick";
import { getTime } from "./serverClock";

const FLIP_MS = 600;

/** Remembers the value one tick earlier while a flip runs. */
function useFlip(value: string): string | null {
  const previous = useRef(value);
  const [flipping, setFlipping] = useState<string | null>(null);
  useEffect(() => {
    if (previous.current === value) return;
    const earlier = previous.current;
    previous.current = value;
    setFlipping(earlier);
    const timer = setTimeout(() => setFlipping(null), FLIP_MS);
    return () => clearTimeout(timer);
  }, [value]);
  return flipping;
}

const tileClasses =
  "relative flex h-8 items-center justify-center rounded-md border border-white/10 font-mono font-bold text-white";
const tileStyle = {
  background: "linear-gradient(to bottom, #7B68EE, #6A5ACD)",
  perspective: "200px",
};

const FlipTile = memo(function FlipTile({
  value,
  className,
}: {
  value: string;
  className: string;
}) {
  const earlier = useFlip(value);
  return (
    <div className={`${tileClasses} ${className}`} style={tileStyle}>
      <span>{value}</span>
      {earlier !== null && (
        <span
          aria-hidden="true"
          // Over the tile, border on border: absolute in place of the
          // tile's relative, from the tile's outer edge.
          className={mergeClassNames(tileClasses, "absolute -inset-px")}
          style={{
            ...tileStyle,
            transformOrigin: "bottom",
            backfaceVisibility: "hidden",
            // The tile also goes at half time, when it stands edge-on: a web
            // view painting without compositing ignores the hidden back face
            // and drew the old digit mirrored below the header.
            animation:
              "korvinel-flip 0.6s ease-in-out forwards, korvinel-flip-back 0.6s linear forwards",
          }}
        >
          {earlier}
        </span>
      )}
    </div>
  );
});

export function FlipDigit({ digit }: { digit: string }) {
  return <FlipTile value={digit} className="w-6 text-base" />;
}

export function FlipPeriod({ period }: { period: string }) {
  return <FlipTile value={period} className="w-10 text-xs" />;
}

const sameFace = (a: ClockFace, b: ClockFace) =>
  a.hours === b.hours && a.minutes === b.minutes && a.period === b.period && a.date === b.date;

/**
 * The header clock, in the café's time zone. It looks at the time on the
 * page's one-second tick and renders again only when the minute (or the
 * date) it shows changes; the tiles change only when their text does.
 */
export function FlipClock() {
  const face = useTickValue(() => formatClockFace(getTime()), sameFace);
  return (
    <div className="flex items-center gap-2" data-testid="flip-clock">
      <style>{`@keyframes korvinel-flip { from { transform: rotateX(0deg); } to { transform: rotateX(-180deg); } } @keyframes korvinel-flip-back { 50%, to { visibility: hidden; } }`}</style>
      <div
        className="flex items-center gap-0.5"
        aria-label={`${face.hours}:${face.minutes} ${face.period}`}
      >
        <FlipDigit digit={face.hours[0] ?? "0"} />
        <FlipDigit digit={face.hours[1] ?? "0"} />
        <span className="px-0.5 text-muted-foreground">:</span>
        <FlipDigit digit={face.minutes[0] ?? "0"} />
        <FlipDigit digit={face.minutes[1] ?? "0"} />
        <span className="w-1" />
        <FlipPeriod period={face.period} />
      </div>
      <span className="whitespace-nowrap text-xs font-medium text-muted-foreground">
        {face.date}
      </span>
    </div>
  );
}
