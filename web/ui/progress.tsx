import type { ComponentProps } from "react";
import * as ProgressPrimitive from "@radix-ui/react-progress";
import { mergeClassNames } from "./merge-class-names";

/** The indicator's shift: a missing value counts as 0; values outside 0..100 are held to it. */
export function progressOffsetPercent(value: number | null | undefined): number {
  const v = typeof value === "number" && Number.isFinite(value) ? value : 0;
  return 100 - Math.min(100, Math.max(0, v));
}

export function Progress({
  className,
  value,
  ...props
}: ComponentProps<typeof ProgressPrimitive.Root>) {
  return (
    <ProgressPrimitive.Root
      data-slot="progress"
      value={typeof value === "number" ? 100 - progressOffsetPercent(value) : value}
      className={mergeClassNames(
        "relative h-4 w-full overflow-hidden rounded-full bg-secondary",
        className,
      )}
      {...props}
    >
      <ProgressPrimitive.Indicator
        data-slot="progress-indicator"
        className="h-full w-full flex-1 bg-primary transition-all"
        style={{ transform: `translateX(-${progressOffsetPercent(value)}%)` }}
      />
    </ProgressPrimitive.Root>
  );
}
