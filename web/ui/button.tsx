import type { ComponentProps } from "react";
import { Slot } from "@radix-ui/react-slot";
import { cva, type VariantProps } from "class-variance-authority";
import { mergeClassNames } from "./merge-class-names";

const buttonBaseClasses =
  "inline-flex items-center justify-center gap-2 whitespace-nowrap rounded-lg text-sm font-medium " +
  "transition-all duration-300 hover:scale-105 active:scale-95 " +
  "focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring focus-visible:ring-offset-2 " +
  "disabled:pointer-events-none disabled:opacity-50 " +
  "[&_svg]:pointer-events-none [&_svg]:size-4 [&_svg]:shrink-0";

export const buttonVariants = cva(buttonBaseClasses, {
  variants: {
    variant: {
      default: "glass bg-primary text-primary-foreground glow",
      destructive: "glass bg-destructive text-destructive-foreground",
      outline: "glass border border-white/20 shadow-lg hover:shadow-xl",
      secondary: "glass bg-secondary/80 text-secondary-foreground",
      ghost: "border border-transparent hover:glass",
    },
    size: {
      default: "min-h-9 px-4 py-2",
      sm: "min-h-8 rounded-md px-3 text-xs",
      lg: "min-h-10 rounded-md px-8",
      icon: "h-9 w-9",
    },
  },
  defaultVariants: { variant: "default", size: "default" },
});

export type ButtonProps = ComponentProps<"button"> &
  VariantProps<typeof buttonVariants> & {
    /** Render the single child element with the button's classes instead of a button. */
    asChild?: boolean;
  };

export function Button({ className, variant, size, asChild = false, ...props }: ButtonProps) {
  const Component = asChild ? Slot : "button";
  return (
    <Component
      data-slot="button"
      className={mergeClassNames(buttonVariants({ variant, size }), className)}
      {...props}
    />
  );
}
Button.displayName = "Button";
