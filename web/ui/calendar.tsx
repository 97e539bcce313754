import type { ComponentProps } from "react";
import { ChevronDown, ChevronLeft, ChevronRight, ChevronUp } from "lucide-react";
import { DayPicker, type ChevronProps } from "react-day-picker";
import { buttonVariants } from "./button";
import { mergeClassNames } from "./merge-class-names";

export type CalendarProps = ComponentProps<typeof DayPicker>;

function CalendarChevron({ orientation, className }: ChevronProps) {
  const Icon =
    orientation === "left"
      ? ChevronLeft
      : orientation === "up"
        ? ChevronUp
        : orientation === "down"
          ? ChevronDown
          : ChevronRight;
  return <Icon className={mergeClassNames("h-4 w-4", className)} />;
}

/** Month calendar; every part's classes can be replaced through `classNames`. */
export function Calendar({
  className,
  classNames,
  showOutsideDays = true,
  components,
  ...props
}: CalendarProps) {
  const navButton = mergeClassNames(
    buttonVariants({ variant: "outline" }),
    "absolute h-7 w-7 min-h-0 bg-transparent p-0 opacity-50 hover:opacity-100",
  );
  return (
    <DayPicker
      showOutsideDays={showOutsideDays}
      className={mergeClassNames("w-fit p-3", className)}
      classNames={{
        months: "relative flex flex-col gap-4 sm:flex-row",
        month: "flex flex-col gap-4",
        month_caption: "relative flex h-7 items-center justify-center pt-1",
        caption_label: "text-sm font-medium",
        nav: "absolute inset-x-0 top-1 flex items-center justify-between",
        button_previous: mergeClassNames(navButton, "left-1"),
        button_next: mergeClassNames(navButton, "right-1"),
        month_grid: "w-full border-collapse",
        weekdays: "flex",
        weekday: "w-9 rounded-md text-[0.8rem] font-normal text-muted-foreground",
        week: "mt-2 flex w-full",
        day: "relative h-9 w-9 p-0 text-center text-sm focus-within:relative focus-within:z-20",
        day_button: mergeClassNames(
          buttonVariants({ variant: "ghost" }),
          "h-9 w-9 min-h-0 p-0 font-normal aria-selected:opacity-100",
        ),
        selected:
          "[&>button]:bg-primary [&>button]:text-primary-foreground [&>button:hover]:bg-primary [&>button:hover]:text-primary-foreground [&>button:focus]:bg-primary [&>button:focus]:text-primary-foreground",
        today: "[&>button]:bg-accent [&>button]:text-accent-foreground",
        outside:
          "range-outside text-muted-foreground [&>button]:text-muted-foreground aria-selected:[&>button]:bg-accent/50 aria-selected:[&>button]:text-muted-foreground",
        disabled: "text-muted-foreground opacity-50",
        range_start: "range-start",
        range_end: "range-end rounded-r-md",
        range_middle:
          "[&>button]:bg-accent [&>button]:text-accent-foreground aria-selected:[&>button]:bg-accent aria-selected:[&>button]:text-accent-foreground",
        hidden: "invisible",
        ...classNames,
      }}
      components={{ Chevron: CalendarChevron, ...components }}
      {...props}
    />
  );
}
Calendar.displayName = "Calendar";
