// Small building blocks of the wizard's panels.

import { TriangleAlert } from "lucide-react";
import type { ReactNode, Ref } from "react";
import { mergeClassNames } from "@/ui/merge-class-names";
import type { SetupProblem } from "./wizardState";
import { wz } from "./wizardStyles";

export function WizardField({
  label,
  htmlFor,
  required = false,
  hint,
  className,
  children,
}: {
  label: ReactNode;
  htmlFor?: string;
  required?: boolean;
  hint?: ReactNode;
  className?: string;
  children: ReactNode;
}) {
  // A column of blocks, not a flex column: a text field whose parent is a
  // block is laid out on its own when a key changes it, while a flex
  // container around it is laid out again, with everything up to the page,
  // and repainted whole where WebKit paints without GPU compositing.
  return (
    <div className={mergeClassNames("space-y-1.5", className)}>
      <label htmlFor={htmlFor} className={mergeClassNames("block", wz.label)}>
        {label}
        {required ? <span className="ml-0.5 text-red-400">*</span> : null}
      </label>
      {children}
      {hint ? <p className={wz.hint}>{hint}</p> : null}
    </div>
  );
}

export function ProblemPanel({
  problem,
  ref,
}: {
  problem: SetupProblem;
  ref?: Ref<HTMLDivElement>;
}) {
  return (
    <div
      ref={ref}
      role="alert"
      data-testid="onboarding-validation-error"
      className="rounded-lg border border-red-500/70 bg-red-500/10 p-4 text-sm"
    >
      <div className="flex items-start gap-3">
        <TriangleAlert className="mt-0.5 size-5 shrink-0 text-red-400" aria-hidden />
        <div className="min-w-0 space-y-2">
          <p className="font-semibold text-red-200" data-testid="text-problem-title">
            {problem.title}
          </p>
          <p className="text-[#EDEAF5]/80" data-testid="text-problem-message">
            {problem.message}
          </p>
          <p className="font-mono text-[11px] uppercase tracking-[0.18em] text-[#EDEAF5]/60">
            How to fix it
          </p>
          <ol className="list-decimal space-y-1 pl-5 text-[#EDEAF5]/80">
            {problem.steps.map((step) => (
              <li key={step}>{step}</li>
            ))}
          </ol>
        </div>
      </div>
    </div>
  );
}

export function ChoiceTile({
  pressed,
  onPress,
  children,
  testId,
  className,
}: {
  pressed: boolean;
  onPress: () => void;
  children: ReactNode;
  testId?: string;
  className?: string;
}) {
  return (
    <button
      type="button"
      aria-pressed={pressed}
      data-testid={testId}
      onClick={onPress}
      className={mergeClassNames(wz.chip, pressed ? wz.chipOn : wz.chipOff, className)}
    >
      {children}
    </button>
  );
}
