// The sign beside the steps that assembles itself from what has been typed.

import { memo, useEffect, useRef } from "react";
import { prefersReducedMotion } from "@/app/login/steppedMotion";
import { mergeClassNames } from "@/ui/merge-class-names";
import { bulbBeat, bulbLag, bulbOpacity } from "./bulbChase";
import { signInName, chosenValue, type WizardState } from "./wizardState";
import { wz } from "./wizardStyles";

const BULBS = 13;

// The bulbs' look at the first beat; later beats set each bulb's opacity
// themselves, so the chase renders nothing.
const firstLook = (reverse: boolean) =>
  Array.from({ length: BULBS }, (_, i) => ({ opacity: bulbOpacity(-bulbLag(i, BULBS, reverse)) }));
const FIRST_LOOK = { forward: firstLook(false), reverse: firstLook(true) };

const BulbRow = memo(function BulbRow({ reverse }: { reverse: boolean }) {
  const row = useRef<HTMLDivElement>(null);
  useEffect(() => {
    // With reduced motion the bulbs stand still (the style sheet dims them).
    if (prefersReducedMotion()) return;
    return bulbBeat.subscribe((beat) => {
      const bulbs = row.current?.children;
      if (!bulbs) return;
      for (let i = 0; i < bulbs.length; i += 1) {
        const opacity = String(bulbOpacity(beat - bulbLag(i, BULBS, reverse)));
        const style = (bulbs[i] as HTMLElement).style;
        if (style.opacity !== opacity) style.opacity = opacity;
      }
    });
  }, [reverse]);
  const look = reverse ? FIRST_LOOK.reverse : FIRST_LOOK.forward;
  return (
    <div ref={row} className="flex justify-between px-1" aria-hidden>
      {look.map((style, i) => (
        <span
          key={i}
          className="korvinel-bulb size-2 rounded-full bg-[#FDE68A] shadow-[0_0_8px_#FDE68A]"
          style={prefersReducedMotion() ? undefined : style}
        />
      ))}
    </div>
  );
});

function Row({ label, value }: { label: string; value: string }) {
  return (
    <div
      className={mergeClassNames(
        "flex items-baseline justify-between gap-4 border-t py-2",
        wz.hairline,
      )}
    >
      <span className={wz.eyebrow}>{label}</span>
      <span
        className="truncate font-mono text-sm uppercase tracking-wider"
        data-testid={`text-marquee-${label.toLowerCase()}`}
      >
        {value}
      </span>
    </div>
  );
}

export function MarqueePlate({ state }: { state: WizardState }) {
  const cafe = state.cafeName.trim();
  const city = chosenValue(state.city, state.cityOther).trim();
  return (
    <div className="space-y-4">
      <div className={mergeClassNames(wz.panel, "space-y-5 p-5")}>
        <BulbRow reverse={false} />
        <div className="space-y-2">
          <p className={wz.eyebrow}>Now setting up</p>
          <p
            data-testid="text-marquee-cafe"
            className={mergeClassNames(
              wz.title,
              "break-words text-3xl uppercase sm:text-4xl",
              cafe ? "" : wz.faint,
            )}
          >
            {cafe || "Your café name"}
          </p>
        </div>
        <div>
          <Row label="ADMIN" value={signInName(state.name) || "-"} />
          <Row label="CITY" value={city || "-"} />
          <Row label="DATA" value="THIS COMPUTER" />
        </div>
        <BulbRow reverse />
      </div>
      <p className={mergeClassNames("text-sm", wz.muted)}>
        Everything you enter here stays on this machine. There is no account to create and nothing
        to sync - the POS runs even when the internet does not.
      </p>
    </div>
  );
}
