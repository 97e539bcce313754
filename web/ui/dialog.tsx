import type { ComponentProps } from "react";
import * as DialogPrimitive from "@radix-ui/react-dialog";
import { X } from "lucide-react";
import { mergeClassNames } from "./merge-class-names";
import { toastKeepClear } from "./toast-placement";
import { useTopAnchor } from "./use-top-anchor";

export const Dialog = DialogPrimitive.Root;
export const DialogTrigger = DialogPrimitive.Trigger;
export const DialogPortal = DialogPrimitive.Portal;
export const DialogClose = DialogPrimitive.Close;

export function DialogOverlay({
  className,
  ...props
}: ComponentProps<typeof DialogPrimitive.Overlay>) {
  return (
    <DialogPrimitive.Overlay
      data-slot="dialog-overlay"
      className={mergeClassNames(
        "fixed inset-0 z-50 bg-black/60 backdrop-blur-sm",
        // As long as the panel's motion: a backdrop that ended before its
        // panel would come back after it, over it, on a quick reopen.
        "duration-200 data-[state=open]:animate-in data-[state=closed]:animate-out data-[state=closed]:fade-out-0 data-[state=open]:fade-in-0",
        className,
      )}
      {...props}
    />
  );
}

/**
 * Shared by the dialog and the confirmation dialog. The panel stands where
 * its translate puts it, and the motion's transform is added to that: the
 * slide is the short one between the centre offsets (from 48 % of the
 * panel's height to 50 %, so from 2 % lower), not a further half of the
 * panel's size, which made the first frames stand far from where the
 * controls come to rest.
 */
export const dialogMotionClasses =
  "duration-200 data-[state=open]:animate-in data-[state=closed]:animate-out " +
  "data-[state=closed]:fade-out-0 data-[state=open]:fade-in-0 " +
  "data-[state=closed]:zoom-out-95 data-[state=open]:zoom-in-95 " +
  "data-[state=closed]:slide-out-to-bottom-[2%] data-[state=open]:slide-in-from-bottom-[2%]";

/**
 * The dialog's panel: centred when it opens, then its top edge stays where
 * it is while its content changes, so it grows downward (and scrolls inside
 * at the window's bottom) rather than moving under the pointer.
 */
export function DialogContent({
  className,
  children,
  onPointerDown,
  ref,
  ...props
}: ComponentProps<typeof DialogPrimitive.Content>) {
  const pinned = useTopAnchor(ref);
  return (
    <DialogPortal>
      <DialogOverlay />
      <DialogPrimitive.Content
        ref={pinned}
        data-slot="dialog-content"
        className={mergeClassNames(
          "fixed left-[50%] top-[50%] z-50 grid w-full max-w-lg translate-x-[-50%] translate-y-[-50%] gap-4",
          "glass-card flat:bg-(--glass-card-flat-bg) p-6 sm:rounded-2xl",
          // Unlike a card, the panel does not lift under the pointer. Not an
          // important rule: that would also stop the opening motion the moment
          // the pointer came over the panel, which then jumped from under it.
          "hover:transform-none",
          dialogMotionClasses,
          className,
        )}
        onPointerDown={(event) => {
          onPointerDown?.(event);
          // Presses inside the panel do not reach the handlers of the page
          // behind it (its owners in the component tree). Only the component
          // tree's propagation is stopped: the document still sees the press,
          // which the primitive needs to tell the next press outside from it.
          event.isPropagationStopped = () => true;
        }}
        {...props}
      >
        {children}
        <DialogPrimitive.Close className="absolute right-4 top-4 rounded-sm opacity-70 ring-offset-background transition-opacity hover:opacity-100 focus:outline-none focus:ring-2 focus:ring-ring focus:ring-offset-2 disabled:pointer-events-none data-[state=open]:bg-accent data-[state=open]:text-muted-foreground">
          <X className="h-4 w-4" />
          <span className="sr-only">Close</span>
        </DialogPrimitive.Close>
      </DialogPrimitive.Content>
    </DialogPortal>
  );
}

export function DialogHeader({ className, ...props }: ComponentProps<"div">) {
  return (
    <div
      data-slot="dialog-header"
      className={mergeClassNames("flex flex-col gap-1.5 text-center sm:text-left", className)}
      {...props}
    />
  );
}

export function DialogFooter({ className, ...props }: ComponentProps<"div">) {
  return (
    <div
      data-slot="dialog-footer"
      {...toastKeepClear}
      className={mergeClassNames(
        "flex flex-col-reverse sm:flex-row sm:justify-end sm:gap-2",
        className,
      )}
      {...props}
    />
  );
}

export function DialogTitle({ className, ...props }: ComponentProps<typeof DialogPrimitive.Title>) {
  return (
    <DialogPrimitive.Title
      data-slot="dialog-title"
      className={mergeClassNames("text-lg font-semibold leading-none tracking-tight", className)}
      {...props}
    />
  );
}

export function DialogDescription({
  className,
  ...props
}: ComponentProps<typeof DialogPrimitive.Description>) {
  return (
    <DialogPrimitive.Description
      data-slot="dialog-description"
      className={mergeClassNames("text-sm text-muted-foreground", className)}
      {...props}
    />
  );
}
