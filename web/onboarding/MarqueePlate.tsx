// The sign beside the steps that assembles itself from what has been typed.

import { mergeClassNames } from "@/ui/merge-class-names";
import { signInName, chosenValue, type WizardState } from "./wizardState";
import { wz } from "./wizardStyles";

const BULBS = 13;

function BulbRow({ reverse }: { reverse: boolean }) {
  return (
    <div className="flex justify-between px-1" aria-hidden>
      {Array.from({ length: BULBS }, (_, i) => (
        <span
          key={i}
          className="korvinel-bulb size-2 rounded-full bg-[#FDE68A] shadow-[0_0_8px_#FDE68A]"
          style={{ animationDelay: `${(reverse ? BULBS - 1 - i : i) * 0.13}s` }}
        />
      ))}
    </div>
  );
}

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
