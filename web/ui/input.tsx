import type { ComponentProps } from "react";
import { mergeClassNames } from "./merge-class-names";

export function Input({ className, type, ...props }: ComponentProps<"input">) {
  return (
    <input
      type={type}
      data-slot="input"
      className={mergeClassNames(
        "glass flex h-10 w-full rounded-lg px-4 py-2 text-base md:text-sm",
        "placeholder:text-muted-foreground/70 transition-all duration-300",
        "focus-visible:outline-none focus-visible:border-primary focus-visible:ring-2 focus-visible:ring-primary/50",
        "disabled:cursor-not-allowed disabled:opacity-50",
        "file:border-0 file:bg-transparent file:text-sm file:font-medium file:text-foreground",
        className,
      )}
      {...props}
    />
  );
}
Input.displayName = "Input";
