// The first-run setup wizard: ten steps that collect the administrator's
// account and the café's first configuration, shown full-window before
// anyone can sign in. Nothing is stored until the last step is confirmed.

import { Check } from "lucide-react";
import { memo, useCallback, useEffect, useRef, useState } from "react";
import logoUrl from "@/assets/korvinel-logo.svg";
import { errorMessage } from "@/shared/errorMessage";
import { mergeClassNames } from "@/ui/merge-class-names";
import { toast } from "@/ui/use-toast";
import { NameStep, EmailStep, PasswordStep, shownSignInName } from "./AccountSteps";
import { CafeStep } from "./CafeStep";
import { checkCafeName, NAME_CHECK_LIMIT_MS } from "./cafeNameCheck";
import { GamesStep } from "./GamesStep";
import { HardwareStep } from "./HardwareStep";
import { loadLocationData } from "./locationData";
import { lookupMapsLink } from "./mapsLinkLookup";
import { MarqueePlate, marqueeLines, sameMarqueeLines } from "./MarqueePlate";
import { AmenitiesStep, CategoriesStep } from "./OfferSteps";
import { PhotoStep } from "./PhotoStep";
import { saveSetup, type SetupAdmin } from "./saveSetup";
import { ScheduleStep } from "./ScheduleStep";
import { useSettledValue } from "./useSettledValue";
import { CAFE_STEP, LAST_STEP, setupSteps } from "./setupSteps";
import { EXAMPLE_CAFE_WITH_AREA, stepChecks } from "./wizardChecks";
import { ProblemPanel } from "./wizardParts";
import {
  chosenValue,
  initialWizardState,
  type SetupProblem,
  type WizardState,
} from "./wizardState";
import { wz } from "./wizardStyles";
import "./wizard.css";
import { toastKeepClear, toastKeepClearArea } from "@/ui/toast-placement";

export interface SetupWizardProps {
  /** Receives the administrator's record (never the password) once setup is saved. */
  onComplete: (admin: SetupAdmin) => void;
  /** The save sequence; tests and benchmarks may replace it. */
  save?: (state: WizardState) => Promise<SetupAdmin>;
}

const NAME_TAKEN: SetupProblem = {
  title: "Café name already used",
  message:
    "This café name is already listed. Add the branch or area, such as Cafe Name Kalyan, then try Continue again.",
  steps: [
    "Click Back and edit the café name.",
    "Add the branch or area to make it unique.",
    `For example: ${EXAMPLE_CAFE_WITH_AREA}.`,
  ],
};

const NAME_UNVERIFIED: SetupProblem = {
  title: "Could not verify café name",
  message: "The café directory could not be reached right now.",
  steps: [
    "Check that the computer is connected to the internet.",
    "Wait a few seconds and click Continue again.",
    "If it keeps failing, check the café name later from Settings.",
  ],
};

function setupFailed(error: unknown): SetupProblem {
  const message = errorMessage(error);
  return {
    title: "Setup could not be completed",
    message: message || "An unexpected error prevented setup from being saved.",
    steps: [
      "Your local information is still on this computer; nothing was deleted.",
      "If this is a duplicate café name, add the area or branch name and try again.",
      "If the message mentions a database or permission error, close and reopen the POS, then continue setup again.",
    ],
  };
}

const two = (n: number) => String(n).padStart(2, "0");

// The marquee plate spells out what is typed once the keys pause: drawn in
// the same frame as a key, the plate and the field made one update of
// everything between them where the web view paints without GPU
// compositing, and a quick run of keys fell behind.
const MARQUEE_SETTLE_MS = 120;

// The parts of the screen that no key changes, drawn once.
const wizardHeader = (
  <header
    className={mergeClassNames("flex items-center justify-between border-b px-6 py-4", wz.hairline)}
  >
    <div className="flex items-center gap-3">
      <img src={logoUrl} alt="" className="size-8" />
      <span className="font-semibold uppercase tracking-[0.2em]">Korvinel Gaming</span>
    </div>
    <span className={wz.eyebrow}>First-run setup</span>
  </header>
);

const wizardFooter = (
  <footer
    className={mergeClassNames("border-t px-6 py-3 text-center text-xs", wz.hairline, wz.faint)}
  >
    Local-first · admin access under your own name
  </footer>
);

const StepProgress = memo(function StepProgress({ step }: { step: number }) {
  return (
    <div className="space-y-3">
      <div className="flex items-center justify-between">
        <p className={wz.eyebrow} data-testid="text-step-counter">
          Step {two(step + 1)} of {two(setupSteps.length)}
        </p>
        <p className="text-sm font-medium" data-testid="text-step-label">
          {setupSteps[step]!.label}
        </p>
      </div>
      <div
        role="progressbar"
        aria-label="Setup progress"
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={Math.round(((step + 1) / setupSteps.length) * 100)}
        className="sr-only"
      />
      <ol className="grid grid-cols-5 gap-2 sm:grid-cols-10">
        {setupSteps.map((entry, index) => {
          const done = index < step;
          const current = index === step;
          return (
            <li key={entry.label} className="space-y-1">
              <div
                className={mergeClassNames(
                  "h-1 rounded-full",
                  index <= step ? "bg-[#A78BFA]" : "bg-[#EDEAF5]/[0.09]",
                )}
              />
              <p
                className={mergeClassNames(
                  "font-mono text-[11px]",
                  current ? wz.accentText : wz.faint,
                )}
              >
                {done ? <Check className="inline size-3" aria-hidden /> : two(index + 1)}
              </p>
              <p className={mergeClassNames("hidden truncate text-[11px] sm:block", wz.muted)}>
                {entry.label}
              </p>
              <span className="sr-only">
                {current ? "(current step)" : done ? "(completed)" : ""}
              </span>
            </li>
          );
        })}
      </ol>
    </div>
  );
});

const StepHeading = memo(function StepHeading({
  step,
  signInName,
}: {
  step: number;
  signInName: string;
}) {
  const info = setupSteps[step]!;
  const Icon = info.icon;
  return (
    <div className="space-y-2">
      <div className="flex items-center gap-2">
        <Icon className={mergeClassNames("size-5", wz.accentText)} aria-hidden />
        <p className={wz.eyebrow}>{info.eyebrow}</p>
      </div>
      <h2 className={wz.title} data-testid="text-step-title">
        {info.title}
      </h2>
      <p className={mergeClassNames("text-sm", wz.muted)}>{info.intro(signInName)}</p>
    </div>
  );
});

export function SetupWizard({ onComplete, save = saveSetup }: SetupWizardProps) {
  const [state, setState] = useState<WizardState>(initialWizardState);
  const [step, setStep] = useState(0);
  const [problem, setProblem] = useState<SetupProblem | null>(null);
  const [saving, setSaving] = useState(false);
  const [checking, setChecking] = useState(false);
  const [lookingUp, setLookingUp] = useState(false);
  const [activeTab, setActiveTab] = useState("");
  const panel = useRef<HTMLDivElement>(null);
  const problemBox = useRef<HTMLDivElement>(null);
  // Where a problem stood until a field change cleared it: its height is
  // kept empty until the next Continue or step, so the fields under the
  // pointer stay where they were.
  const [problemRoom, setProblemRoom] = useState<{ step: number; height: number } | null>(null);
  // The name whose directory check failed once: a second Continue goes on.
  const unverifiedName = useRef<string | null>(null);
  const marquee = useSettledValue(marqueeLines(state), MARQUEE_SETTLE_MS, sameMarqueeLines);

  // The country list is large: fetch it once the first step is behind, so
  // it is ready by the café step without delaying the first paint.
  const pastFirstStep = step > 0;
  useEffect(() => {
    if (pastFirstStep) void loadLocationData().catch(() => {});
  }, [pastFirstStep]);

  useEffect(() => {
    const root = panel.current;
    if (!root) return;
    const target =
      root.querySelector<HTMLElement>(
        "input:not([readonly]):not([type=file]):not([type=hidden]):not([disabled])",
      ) ?? root.querySelector<HTMLElement>("textarea");
    target?.focus();
  }, [step]);

  const change = useCallback(
    (patch: Partial<WizardState>, clearsProblem = false) => {
      setState((current) => ({ ...current, ...patch }));
      if (!clearsProblem) return;
      const box = problemBox.current;
      if (box) setProblemRoom({ step, height: box.offsetHeight });
      setProblem(null);
    },
    [step],
  );

  const show = (next: SetupProblem) => {
    setProblem(next);
    toast({ title: next.title, description: next.message, variant: "destructive" });
  };

  const runLookup = async (current: WizardState): Promise<boolean> => {
    setLookingUp(true);
    try {
      const outcome = await lookupMapsLink(
        current.googleMapsLink,
        chosenValue(current.country, current.countryOther),
      );
      setState((latest) => ({ ...latest, ...outcome.fields }));
      toast(outcome.toast);
      return outcome.proceed;
    } catch (error) {
      console.warn("Maps link lookup failed:", error);
      return false;
    } finally {
      setLookingUp(false);
    }
  };

  const continueCafeStep = async (): Promise<boolean> => {
    const name = state.cafeName.trim();
    let answer;
    try {
      answer = await checkCafeName(name, NAME_CHECK_LIMIT_MS);
    } catch (error) {
      console.warn("Café name check failed:", error);
      if (unverifiedName.current !== name) {
        unverifiedName.current = name;
        show(NAME_UNVERIFIED);
        return false;
      }
      answer = "unverified" as const;
    }
    if (answer === "taken") {
      show(NAME_TAKEN);
      return false;
    }
    if (state.googleMapsLink.trim() !== "" && state.address.trim() === "") {
      return runLookup(state);
    }
    return true;
  };

  const finish = async () => {
    setSaving(true);
    try {
      const admin = await save(state);
      setState((current) => ({ ...current, password: "", confirmPassword: "" }));
      onComplete(admin);
    } catch (error) {
      show(setupFailed(error));
    } finally {
      setSaving(false);
    }
  };

  const onContinue = async () => {
    if (saving || checking || lookingUp) return;
    setProblem(null);
    setProblemRoom(null);
    const failed = stepChecks[step]?.(state) ?? null;
    if (failed) {
      show(failed);
      return;
    }
    if (step === CAFE_STEP) {
      setChecking(true);
      let proceed = false;
      try {
        proceed = await continueCafeStep();
      } finally {
        setChecking(false);
      }
      if (!proceed) return;
    }
    if (step === LAST_STEP) {
      await finish();
      return;
    }
    // Back may have been pressed while a check was waiting.
    setStep((current) => (current === step ? Math.min(LAST_STEP, current + 1) : current));
  };

  const busy = saving || checking || lookingUp;

  let body;
  switch (step) {
    case 0:
      body = <NameStep state={state} onChange={change} />;
      break;
    case 1:
      body = <EmailStep state={state} onChange={change} />;
      break;
    case 2:
      body = (
        <CafeStep
          state={state}
          onChange={change}
          lookingUp={lookingUp}
          onLinkBlur={() => {
            if (state.googleMapsLink.trim() !== "" && state.address.trim() === "" && !lookingUp) {
              void runLookup(state);
            }
          }}
        />
      );
      break;
    case 3:
      body = <ScheduleStep state={state} onChange={change} />;
      break;
    case 4:
      body = <CategoriesStep state={state} onChange={change} />;
      break;
    case 5:
      body = (
        <HardwareStep
          state={state}
          activeTab={activeTab}
          onActiveTab={setActiveTab}
          onConfig={(category, config) =>
            setState((current) => ({
              ...current,
              categoryConfigs: { ...current.categoryConfigs, [category]: config },
            }))
          }
        />
      );
      break;
    case 6:
      body = <GamesStep state={state} onChange={change} />;
      break;
    case 7:
      body = <AmenitiesStep state={state} onChange={change} />;
      break;
    case 8:
      body = <PhotoStep state={state} onChange={change} />;
      break;
    default:
      body = <PasswordStep state={state} onChange={change} />;
  }

  const problemPanel = problem ? (
    <ProblemPanel ref={problemBox} problem={problem} />
  ) : problemRoom?.step === step ? (
    <div style={{ height: problemRoom.height }} aria-hidden />
  ) : null;

  return (
    // The wizard scrolls in a box of its own, a screen high, with header,
    // steps and footer in plain block flow inside, the steps at least a
    // screen high less the header and footer. Where the web view paints
    // without GPU compositing, a flex column around the page made it lay
    // out and repaint the whole window for each key, and the window's own
    // overlay scrollbar, which shows and fades again whenever the pointer
    // moves, was repainted with every key as one update with the field.
    <div className={wz.page} data-testid="screen-setup-wizard">
      {wizardHeader}

      <main className="mx-auto flex min-h-[calc(100vh-106px)] w-full max-w-7xl flex-col gap-8 px-6 py-8 lg:flex-row lg:items-start">
        <div className="order-2 min-w-0 lg:order-1 lg:flex-[0.85_1_0%]">
          <MarqueePlate {...marquee} />
        </div>

        <div className="order-1 min-w-0 space-y-6 lg:order-2 lg:flex-[1.15_1_0%]">
          <StepProgress step={step} />

          <div
            key={step}
            ref={panel}
            {...toastKeepClearArea}
            className={mergeClassNames(wz.panel, "korvinel-step-panel space-y-6 p-6")}
            data-testid={`panel-step-${step + 1}`}
          >
            {step !== CAFE_STEP ? problemPanel : null}
            <StepHeading step={step} signInName={shownSignInName(state)} />
            {step === CAFE_STEP ? problemPanel : null}
            {body}
          </div>

          <div className="flex items-center justify-between gap-3" {...toastKeepClear}>
            {step > 0 ? (
              <button
                type="button"
                data-testid="button-setup-back"
                className={wz.secondary}
                disabled={saving}
                onClick={() => setStep((current) => Math.max(0, current - 1))}
              >
                Back
              </button>
            ) : (
              <span />
            )}
            <button
              type="button"
              data-testid="button-setup-continue"
              className={wz.primary}
              disabled={busy}
              onClick={() => void onContinue()}
            >
              {saving ? "Saving" : step === LAST_STEP ? "Finish setup" : "Continue"}
            </button>
          </div>
        </div>
      </main>

      {wizardFooter}
    </div>
  );
}
