import { memo, useEffect, useRef, type CSSProperties } from "react";
import { Clock } from "lucide-react";
import { subscribeSecondTick } from "@/app/clock/secondTick";
import { useServerClock } from "@/app/clock/useServerClock";
import { mergeClassNames } from "@/ui/merge-class-names";
import { COUNTDOWN_TONE_CLASS, countdownTone, formatRemaining } from "./countdown";

const TEXT_CLASS = "block h-full font-mono leading-5";

const now = () => new Date();

/** Milliseconds from the clock's now until `end`. */
function timeLeft(end: number, clock: () => Date): number {
  return end - clock().getTime();
}

function look(remainingMs: number): { text: string; className: string; width: string } {
  const text = formatRemaining(remainingMs);
  return {
    text,
    className: mergeClassNames(TEXT_CLASS, COUNTDOWN_TONE_CLASS[countdownTone(remainingMs)]),
    width: `${text.length}ch`,
  };
}

/**
 * Sets an element's text, changing its one text node in place as React
 * would; answers whether the text changed.
 */
function writeText(element: HTMLElement, text: string): boolean {
  const node = element.firstChild;
  if (node !== null && node.nodeType === Node.TEXT_NODE && node.nextSibling === null) {
    if (node.nodeValue === text) return false;
    node.nodeValue = text;
  } else {
    if (element.textContent === text) return false;
    element.textContent = text;
  }
  return true;
}

/**
 * Lays the page out now. The countdown's text block is closed to its
 * surroundings (size and layout containment), so a layout that starts from
 * it alone stays inside it; but WebKit keeps only one such starting box
 * between two layouts, and with two or more changed at once it lays out the
 * whole document, every row of the list. Each countdown laid out right after
 * its own write keeps every second's layout to the changed boxes; the texts
 * still change together, in the frame after the tick.
 */
function layOutNow(element: HTMLElement): void {
  void element.offsetWidth;
}

/**
 * Time left until `endTime`, refreshed every second while shown. The render
 * draws the time left at that moment; after it, each tick writes the new
 * text (and colour) into the element itself, so a second costs one text
 * change per countdown and renders nothing.
 */
export const SessionCountdown = memo(function SessionCountdown({
  endTime,
  style,
}: {
  endTime: Date | string;
  style?: CSSProperties;
}) {
  const { isReady, getTime } = useServerClock();
  const end = new Date(endTime).getTime();
  const box = useRef<HTMLSpanElement>(null);
  const display = useRef<HTMLSpanElement>(null);
  const shown = look(timeLeft(end, isReady ? getTime : now));

  useEffect(() => {
    const update = () => {
      const next = look(timeLeft(end, isReady ? getTime : now));
      const text = display.current;
      if (text) {
        const changed = writeText(text, next.text);
        if (text.className !== next.className) text.className = next.className;
        if (changed) layOutNow(text);
      }
      if (box.current && box.current.style.width !== next.width)
        box.current.style.width = next.width;
    };
    // The time may have moved on between the render and now.
    update();
    return subscribeSecondTick(update);
  }, [end, isReady, getTime]);

  return (
    <span className="inline-flex items-center gap-1" style={style}>
      <Clock className="h-3.5 w-3.5" />
      {/* A box of the text's own size, and a block in it that nothing inside
          can resize: each second's new text is laid out within it, not
          across the table around it. */}
      <span ref={box} className="h-5" style={{ width: shown.width }}>
        <span
          ref={display}
          data-testid="timer-display"
          className={shown.className}
          style={{ contain: "size layout style" }}
        >
          {shown.text}
        </span>
      </span>
    </span>
  );
});
