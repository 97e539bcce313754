import type { ComponentProps } from "react";
import { mergeClassNames } from "./merge-class-names";

/**
 * The glass card. Its 16 px radius gives way when the caller names a shape
 * class ("shape-..."), so that shape's corners show.
 */
export function Card({ className, ...props }: ComponentProps<"div">) {
  const hasShape = typeof className === "string" && className.includes("shape-");
  return (
    <div
      data-slot="card"
      className={mergeClassNames(
        "glass-card text-card-foreground",
        !hasShape && "rounded-2xl",
        className,
      )}
      {...props}
    />
  );
}

export function CardHeader({ className, ...props }: ComponentProps<"div">) {
  return (
    <div
      data-slot="card-header"
      className={mergeClassNames("flex flex-col gap-1.5 p-6", className)}
      {...props}
    />
  );
}

export function CardTitle({ className, ...props }: ComponentProps<"div">) {
  return (
    <div
      data-slot="card-title"
      className={mergeClassNames("text-2xl font-semibold leading-none tracking-tight", className)}
      {...props}
    />
  );
}

export function CardDescription({ className, ...props }: ComponentProps<"div">) {
  return (
    <div
      data-slot="card-description"
      className={mergeClassNames("text-sm text-muted-foreground", className)}
      {...props}
    />
  );
}

export function CardContent({ className, ...props }: ComponentProps<"div">) {
  return (
    <div data-slot="card-content" className={mergeClassNames("p-6 pt-0", className)} {...props} />
  );
}

export function CardFooter({ className, ...props }: ComponentProps<"div">) {
  return (
    <div
      data-slot="card-footer"
      className={mergeClassNames("flex items-center p-6 pt-0", className)}
      {...props}
    />
  );
}
