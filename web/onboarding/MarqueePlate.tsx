// The sign beside the steps that assembles itself from what has been typed.

import { memo, useEffect, useRef } from "react";
import { prefersReducedMotion } from "@/app/login/steppedMotion";
import { mergeClassNames } from "@/ui/merge-class-names";
import { bulbBeat, bulbLag, bulbOpacity } from "./bulbChase";
import { signInName, chosenValue, type WizardState } from "./wizardState";
import { wz } from "./wizardStyles";

const BULBS = 13;

// A bulb lit to `opacity`: its dot and glow take the cell's colour (see
// wizard.css), so a beat changes a colour and no bulb needs a layer of its
// own to be drawn translucent.
const bulbColor = (opacity: number) => `rgb(253 230 138 / ${opacity})`;

const beatColors = (beat: number, reverse: boolean) =>
  Array.from({ length: BULBS }, (_, i) =>
    bulbColor(bulbOpacity(beat - bulbLag(i, BULBS, reverse))),
  );

// The bulbs' look at the first beat; later beats set each bulb's colour
// themselves, so the chase renders nothing.
const FIRST_LOOK = { forward: beatColors(0, false), reverse: beatColors(0, true) };

const BulbRow = memo(function BulbRow({ reverse }: { reverse: boolean }) {
  const row = useRef<HTMLDivElement>(null);
  useEffect(() => {
    // With reduced motion the bulbs stand still (the style sheet dims them).
    if (prefersReducedMotion()) return;
    const shown = [...(reverse ? FIRST_LOOK.reverse : FIRST_LOOK.forward)];
    return bulbBeat.subscribe((beat) => {
      const bulbs = row.current?.children;
      if (!bulbs) return;
      const colors = beatColors(beat, reverse);
      for (let i = 0; i < bulbs.length; i += 1) {
        if (shown[i] === colors[i]) continue;
        shown[i] = colors[i]!;
        (bulbs[i] as HTMLElement).style.color = colors[i]!;
      }
    });
  }, [reverse]);
  const look = reverse ? FIRST_LOOK.reverse : FIRST_LOOK.forward;
  const still = prefersReducedMotion();
  return (
    <div className="korvinel-bulb-row" aria-hidden>
      <div ref={row} className="korvinel-bulb-cells">
        {look.map((color, i) => (
          <span key={i} className="korvinel-bulb" style={still ? undefined : { color }} />
        ))}
      </div>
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

/** What the plate spells out of the wizard's fields. */
export interface MarqueeLines {
  /** The trimmed café name, or empty. */
  cafe: string;
  /** The sign-in name, or empty. */
  admin: string;
  /** The city (the custom one for "Other"), trimmed, or empty. */
  city: string;
}

export function marqueeLines(state: WizardState): MarqueeLines {
  return {
    cafe: state.cafeName.trim(),
    admin: signInName(state.name),
    city: chosenValue(state.city, state.cityOther).trim(),
  };
}

export const sameMarqueeLines = (a: MarqueeLines, b: MarqueeLines): boolean =>
  a.cafe === b.cafe && a.admin === b.admin && a.city === b.city;

export const MarqueePlate = memo(function MarqueePlate({ cafe, admin, city }: MarqueeLines) {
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
          <Row label="ADMIN" value={admin || "-"} />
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
});
