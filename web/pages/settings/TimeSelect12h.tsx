import { useEffect, useId, useRef, useState, type KeyboardEvent } from "react";
import { mergeClassNames } from "@/ui/merge-class-names";
import {
  HOUR_CHOICES,
  MINUTE_CHOICES,
  PERIOD_CHOICES,
  joinTime24,
  splitTime24,
  type TimeParts,
} from "./openingHours";

export interface TimeSelect12hProps {
  label: string;
  /** HH:MM, 24-hour. */
  value: string;
  onChange: (value: string) => void;
  disabled?: boolean;
  /** Extra classes of the button that shows the time. */
  buttonClassName?: string;
}

type Part = keyof TimeParts;

const COLUMNS: ReadonlyArray<{ part: Part; title: string; choices: readonly string[] }> = [
  { part: "hour", title: "Hour", choices: HOUR_CHOICES },
  { part: "minute", title: "Minute", choices: MINUTE_CHOICES },
  { part: "period", title: "Period", choices: PERIOD_CHOICES },
];

const NEXT_KEYS = new Set(["ArrowDown", "ArrowRight"]);
const PREVIOUS_KEYS = new Set(["ArrowUp", "ArrowLeft"]);

/** A 12-hour time picker: hour, minute and AM/PM lists in a small popup. */
export function TimeSelect12h({
  label,
  value,
  onChange,
  disabled = false,
  buttonClassName,
}: TimeSelect12hProps) {
  const [open, setOpen] = useState(false);
  const rootRef = useRef<HTMLDivElement>(null);
  const buttonRef = useRef<HTMLButtonElement>(null);
  const popupId = useId();
  const parts = splitTime24(value);

  // Close on a mouse press outside the picker; listened to only while open.
  useEffect(() => {
    if (!open) return undefined;
    const onPointerDown = (event: MouseEvent) => {
      if (!rootRef.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("mousedown", onPointerDown);
    return () => document.removeEventListener("mousedown", onPointerDown);
  }, [open]);

  // Bring the selected options into view when the popup opens.
  useEffect(() => {
    if (!open) return;
    rootRef.current
      ?.querySelectorAll<HTMLElement>('[role="option"][aria-selected="true"]')
      .forEach((option) => option.scrollIntoView?.({ block: "nearest" }));
  }, [open]);

  const close = (refocus: boolean) => {
    setOpen(false);
    if (refocus) buttonRef.current?.focus();
  };

  const choose = (part: Part, choice: string) => {
    onChange(joinTime24({ ...parts, [part]: choice } as TimeParts));
  };

  const onButtonKeyDown = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (event.key === "ArrowDown" || event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      setOpen(true);
    } else if (event.key === "Escape") {
      event.preventDefault();
      close(false);
    }
  };

  const onOptionKeyDown = (
    event: KeyboardEvent<HTMLButtonElement>,
    part: Part,
    choices: readonly string[],
    choice: string,
  ) => {
    const step = NEXT_KEYS.has(event.key) ? 1 : PREVIOUS_KEYS.has(event.key) ? -1 : 0;
    if (event.key === "Escape") {
      event.preventDefault();
      close(true);
      return;
    }
    if (step === 0) return;
    event.preventDefault();
    const index = choices.indexOf(choice);
    const next = choices[(index + step + choices.length) % choices.length] as string;
    choose(part, next);
    const list = event.currentTarget.parentElement;
    requestAnimationFrame(() => {
      list?.querySelector<HTMLElement>(`[data-choice="${next}"]`)?.focus();
    });
  };

  return (
    <div ref={rootRef} className="relative inline-block">
      <button
        ref={buttonRef}
        type="button"
        aria-label={`${label} time`}
        aria-haspopup="listbox"
        aria-expanded={open}
        aria-controls={open ? popupId : undefined}
        disabled={disabled}
        onClick={() => setOpen((was) => !was)}
        onKeyDown={onButtonKeyDown}
        className={mergeClassNames(
          "inline-flex min-h-9 items-center gap-2 rounded-md border border-input bg-background px-3 py-1.5 text-sm",
          "focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring",
          "disabled:cursor-not-allowed disabled:opacity-50",
          buttonClassName,
        )}
      >
        <span>
          {parts.hour}:{parts.minute}{" "}
          <span className="font-semibold text-primary">{parts.period}</span>
        </span>
        <span aria-hidden="true">▾</span>
      </button>
      {open ? (
        <div
          id={popupId}
          className="absolute left-0 top-full z-50 mt-1 w-64 rounded-md border border-border bg-popover p-3 text-popover-foreground shadow-lg"
          onKeyDown={(event) => {
            if (event.key === "Escape") {
              event.preventDefault();
              close(true);
            }
          }}
        >
          <div className="mb-2 flex items-center justify-between">
            <span className="text-sm font-medium">Select {label.toLowerCase()}</span>
            <button
              type="button"
              aria-label="Close time picker"
              onClick={() => close(true)}
              className="rounded px-2 text-lg leading-none hover:bg-accent"
            >
              ×
            </button>
          </div>
          <div role="group" aria-label={`${label} time options`} className="grid grid-cols-3 gap-2">
            {COLUMNS.map(({ part, title, choices }) => (
              <div key={part} className="flex flex-col gap-1">
                <span className="text-xs font-medium text-muted-foreground">{title}</span>
                <div
                  role="listbox"
                  aria-label={`${label} ${part}`}
                  className="flex max-h-40 flex-col gap-0.5 overflow-y-auto"
                >
                  {choices.map((choice) => {
                    const selected = parts[part] === choice;
                    return (
                      <button
                        key={choice}
                        type="button"
                        role="option"
                        aria-selected={selected}
                        data-choice={choice}
                        tabIndex={selected ? 0 : -1}
                        onClick={() => choose(part, choice)}
                        onKeyDown={(event) => onOptionKeyDown(event, part, choices, choice)}
                        className={mergeClassNames(
                          "rounded px-2 py-1 text-left text-sm hover:bg-accent",
                          "focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring",
                          selected && "bg-primary text-primary-foreground hover:bg-primary",
                        )}
                      >
                        {choice}
                      </button>
                    );
                  })}
                </div>
              </div>
            ))}
          </div>
          <p className="mt-2 text-xs text-muted-foreground">Use Tab and arrow keys to adjust</p>
        </div>
      ) : null}
    </div>
  );
}
