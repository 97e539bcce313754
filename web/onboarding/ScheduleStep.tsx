// The opening-hours step: four presets, then the weekly schedule editor.

import { encodeOpeningHours, scheduleFromRanges } from "@/pages/settings/openingHours";
import { WeeklyScheduleEditor } from "@/pages/settings/WeeklyScheduleEditor";
import { mergeClassNames } from "@/ui/merge-class-names";
import { hoursPresets } from "./setupCatalog";
import type { WizardState } from "./wizardState";
import { wz } from "./wizardStyles";

export interface ScheduleStepProps {
  state: WizardState;
  onChange: (patch: Partial<WizardState>) => void;
}

export function ScheduleStep({ state, onChange }: ScheduleStepProps) {
  const current = encodeOpeningHours(state.scheduleGroups);
  return (
    <div className="space-y-5">
      <div className="grid gap-2 sm:grid-cols-2">
        {hoursPresets.map((preset) => {
          const groups = scheduleFromRanges(preset.weekdays, preset.weekend);
          const chosen = encodeOpeningHours(groups) === current;
          return (
            <button
              key={preset.label}
              type="button"
              aria-pressed={chosen}
              data-testid={`button-hours-preset-${preset.label.toLowerCase().replace(/[^a-z0-9]+/g, "-")}`}
              onClick={() =>
                onChange({ scheduleGroups: scheduleFromRanges(preset.weekdays, preset.weekend) })
              }
              className={mergeClassNames(
                wz.chip,
                "justify-between py-3 text-left",
                chosen ? wz.chipOn : wz.chipOff,
              )}
            >
              <span className="flex flex-col">
                <span className="font-medium">{preset.label}</span>
                <span className={mergeClassNames("text-xs", wz.faint)}>
                  Start here, then customize below
                </span>
              </span>
              <span
                aria-hidden
                className={mergeClassNames(
                  "size-2.5 rounded-full",
                  chosen ? "bg-[#A78BFA]" : "bg-[#EDEAF5]/[0.2]",
                )}
              />
            </button>
          );
        })}
      </div>
      <WeeklyScheduleEditor
        groups={state.scheduleGroups}
        onChange={(groups) => onChange({ scheduleGroups: groups })}
        variant="onboarding"
      />
      <p className={wz.hint}>
        Use &quot;Custom hours&quot; for any opening and closing time, &quot;Open 24 hours&quot; for
        all-day access, or &quot;Closed&quot; for days you do not operate.
      </p>
    </div>
  );
}
