import { useId } from "react";
import { mergeClassNames } from "@/ui/merge-class-names";
import { TimeSelect12h } from "./TimeSelect12h";
import {
  DEFAULT_CLOSE_TIME,
  DEFAULT_OPEN_TIME,
  WEEKDAYS,
  createScheduleGroup,
  formatDayRange,
  formatGroupHours,
  scheduleModeOptions,
  unassignedWeekdays,
  validateScheduleGroups,
  type ScheduleGroup,
  type ScheduleMode,
  type Weekday,
} from "./openingHours";

export interface WeeklyScheduleEditorProps {
  groups: readonly ScheduleGroup[];
  onChange: (groups: ScheduleGroup[]) => void;
  disabled?: boolean;
  /** "onboarding" uses the setup wizard's dark palette; "profile" the theme's colours. */
  variant?: "profile" | "onboarding";
}

interface Palette {
  card: string;
  muted: string;
  day: string;
  dayPressed: string;
  control: string;
  action: string;
  status: string;
}

const PALETTES: Record<"profile" | "onboarding", Palette> = {
  profile: {
    card: "border-border bg-card text-card-foreground",
    muted: "text-muted-foreground",
    day: "border-border bg-background hover:bg-accent",
    dayPressed: "border-primary bg-primary text-primary-foreground hover:bg-primary",
    control: "border-input bg-background text-foreground",
    action: "border-border hover:bg-accent",
    status: "text-muted-foreground",
  },
  onboarding: {
    card: "border-white/10 bg-white/5 text-white",
    muted: "text-white/60",
    day: "border-white/15 bg-white/5 text-white hover:bg-white/10",
    dayPressed: "border-violet-400 bg-violet-500 text-white hover:bg-violet-500",
    control: "border-white/15 bg-slate-900 text-white",
    action: "border-white/15 text-white hover:bg-white/10",
    status: "text-white/70",
  },
};

/** The groups after `day` was pressed on the group at `index`. */
function toggleDay(groups: readonly ScheduleGroup[], index: number, day: Weekday): ScheduleGroup[] {
  const target = groups[index];
  if (!target) return [...groups];
  if (target.days.includes(day)) {
    return groups.map((g, i) =>
      i === index ? { ...g, days: g.days.filter((d) => d !== day) } : g,
    );
  }
  return groups.map((g, i) => {
    if (i === index) {
      const days = new Set<Weekday>([...g.days, day]);
      return { ...g, days: WEEKDAYS.filter((d) => days.has(d)) };
    }
    return g.days.includes(day) ? { ...g, days: g.days.filter((d) => d !== day) } : g;
  });
}

function statusLine(groups: readonly ScheduleGroup[]): string {
  const missing = unassignedWeekdays(groups);
  if (missing.length > 0) {
    const names = missing.map((day) => day.slice(0, 3)).join(", ");
    return `Still to assign: ${names}. Add them to a schedule or create a closed schedule for them.`;
  }
  return validateScheduleGroups(groups) ?? "All seven days have one clear schedule.";
}

/**
 * Editor of a weekly schedule. It keeps no schedule of its own: every action
 * hands a new list of groups to `onChange` and the owner passes it back in.
 */
export function WeeklyScheduleEditor({
  groups,
  onChange,
  disabled = false,
  variant = "profile",
}: WeeklyScheduleEditorProps) {
  const palette = PALETTES[variant];
  const baseId = useId();

  const update = (index: number, patch: Partial<ScheduleGroup>) =>
    onChange(groups.map((g, i) => (i === index ? { ...g, ...patch } : g)));

  const remove = (index: number) => {
    const group = groups[index];
    if (!group) return;
    if (groups.length === 1) {
      onChange([
        createScheduleGroup(
          { days: [], mode: "custom", openTime: DEFAULT_OPEN_TIME, closeTime: DEFAULT_CLOSE_TIME },
          group.id,
        ),
      ]);
      return;
    }
    onChange(groups.filter((_, i) => i !== index));
  };

  const add = () => onChange([...groups, createScheduleGroup({}, `schedule-${Date.now()}`)]);

  return (
    <div className="space-y-4" data-testid="weekly-schedule-editor">
      <div>
        <h3 className="text-base font-semibold">Build your weekly schedule</h3>
        <p className={mergeClassNames("text-sm", palette.muted)}>
          Create one card for each set of days that shares the same hours.
        </p>
        <p className={mergeClassNames("text-xs", palette.muted)}>Each day can be used once</p>
      </div>

      {groups.map((group, index) => {
        const position = index + 1;
        const selectId = `${baseId}-mode-${index}`;
        return (
          // Ids such as "schedule-<ms>" can repeat, so cards are keyed by position.
          <section
            key={index}
            aria-label={`Schedule ${position}`}
            data-testid={`schedule-card-${index}`}
            className={mergeClassNames("space-y-3 rounded-lg border p-4", palette.card)}
          >
            <div className="flex items-start justify-between gap-2">
              <div>
                <h4 className="font-medium">Schedule {position}</h4>
                <p className={mergeClassNames("text-sm", palette.muted)}>
                  {group.days.length > 0
                    ? `${formatDayRange(group.days)} · ${formatGroupHours(group)}`
                    : "Choose the days for this schedule"}
                </p>
              </div>
              <button
                type="button"
                aria-label={`Remove schedule ${position}`}
                disabled={disabled}
                onClick={() => remove(index)}
                className={mergeClassNames(
                  "rounded-md border px-3 py-1 text-sm disabled:opacity-50",
                  palette.action,
                )}
              >
                Remove
              </button>
            </div>

            <div className="grid grid-cols-4 gap-2 sm:grid-cols-7">
              {WEEKDAYS.map((day) => {
                const pressed = group.days.includes(day);
                return (
                  <button
                    key={day}
                    type="button"
                    aria-pressed={pressed}
                    aria-label={day}
                    disabled={disabled}
                    onClick={() => onChange(toggleDay(groups, index, day))}
                    className={mergeClassNames(
                      "flex flex-col items-center rounded-md border px-2 py-1.5 text-sm disabled:opacity-50",
                      pressed ? palette.dayPressed : palette.day,
                    )}
                  >
                    <span className="font-semibold">{day.slice(0, 3)}</span>
                    <span className="text-[10px] opacity-80">{day}</span>
                  </button>
                );
              })}
            </div>

            <div className="flex flex-wrap items-end gap-4">
              <label className="flex flex-col gap-1 text-sm" htmlFor={selectId}>
                <span className={palette.muted}>Open-hour type</span>
                <select
                  id={selectId}
                  value={group.mode}
                  disabled={disabled}
                  onChange={(event) => update(index, { mode: event.target.value as ScheduleMode })}
                  className={mergeClassNames(
                    "h-9 rounded-md border px-2 text-sm disabled:opacity-50",
                    palette.control,
                  )}
                >
                  {scheduleModeOptions.map((option) => (
                    <option key={option.value} value={option.value}>
                      {option.label}
                    </option>
                  ))}
                </select>
              </label>
              {group.mode === "custom" ? (
                <>
                  <div className="flex flex-col gap-1 text-sm">
                    <span className={palette.muted}>Opens</span>
                    <TimeSelect12h
                      label="Opens"
                      value={group.openTime}
                      disabled={disabled}
                      buttonClassName={palette.control}
                      onChange={(openTime) => update(index, { openTime })}
                    />
                  </div>
                  <div className="flex flex-col gap-1 text-sm">
                    <span className={palette.muted}>Closes</span>
                    <TimeSelect12h
                      label="Closes"
                      value={group.closeTime}
                      disabled={disabled}
                      buttonClassName={palette.control}
                      onChange={(closeTime) => update(index, { closeTime })}
                    />
                  </div>
                </>
              ) : (
                <p className={mergeClassNames("text-sm", palette.muted)}>
                  {group.mode === "open24"
                    ? "Open all day and night"
                    : "Customers will see this day as closed"}
                </p>
              )}
            </div>
          </section>
        );
      })}

      <button
        type="button"
        disabled={disabled}
        onClick={add}
        className={mergeClassNames(
          "rounded-md border px-4 py-2 text-sm disabled:opacity-50",
          palette.action,
        )}
      >
        Add another schedule
      </button>

      <p role="status" className={mergeClassNames("text-sm", palette.status)}>
        {statusLine(groups)}
      </p>
    </div>
  );
}
