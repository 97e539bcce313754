import type { ReactNode } from "react";
import { Button } from "./button";
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "./dialog";

export interface FormDialogProps {
  open: boolean;
  /** Told of every close: Escape, the close button, a press outside and Cancel. */
  onOpenChange: (open: boolean) => void;
  title: ReactNode;
  description: ReactNode;
  /** The fields, between the header and the buttons. */
  children?: ReactNode;
  /** The panel's test id and extra classes (a tall form scrolls: "max-h-[90vh] overflow-y-auto"). */
  testId?: string;
  className?: string;
  /** The panel's slot name; the confirmation dialog gives its own. */
  "data-slot"?: string;
  cancelLabel?: ReactNode;
  cancelTestId?: string;
  submitLabel: ReactNode;
  /** Shown instead of the submit label while the write runs. */
  pendingLabel?: ReactNode;
  /** A write is running: the submit button is disabled and shows the pending label. */
  pending?: boolean;
  /** The form cannot be sent as it stands (besides while pending). */
  disabled?: boolean;
  /** A submit that removes or ends something shows the destructive button. */
  destructive?: boolean;
  onSubmit: () => void;
  submitTestId?: string;
  /**
   * The fields and buttons stand in a form, so Enter in a field submits
   * (unless pending or disabled); the browser's own checks stay off, the
   * page answers bad input itself.
   */
  submitOnEnter?: boolean;
}

/** A dialog of fields with Cancel and a submit button, as the pages' add and edit dialogs are. */
export function FormDialog({
  open,
  onOpenChange,
  title,
  description,
  children,
  testId,
  className,
  "data-slot": slot = "form-dialog",
  cancelLabel = "Cancel",
  cancelTestId,
  submitLabel,
  pendingLabel,
  pending = false,
  disabled = false,
  destructive = false,
  onSubmit,
  submitTestId,
  submitOnEnter = false,
}: FormDialogProps) {
  const blocked = pending || disabled;
  const footer = (
    <DialogFooter>
      <Button
        type={submitOnEnter ? "button" : undefined}
        variant="outline"
        onClick={() => onOpenChange(false)}
        data-testid={cancelTestId}
      >
        {cancelLabel}
      </Button>
      <Button
        type={submitOnEnter ? "submit" : undefined}
        variant={destructive ? "destructive" : undefined}
        disabled={blocked}
        onClick={submitOnEnter ? undefined : () => onSubmit()}
        data-testid={submitTestId}
      >
        {pending && pendingLabel !== undefined ? pendingLabel : submitLabel}
      </Button>
    </DialogFooter>
  );
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent data-slot={slot} data-testid={testId} className={className}>
        <DialogHeader>
          <DialogTitle>{title}</DialogTitle>
          <DialogDescription>{description}</DialogDescription>
        </DialogHeader>
        {submitOnEnter ? (
          <form
            noValidate
            className="grid gap-4"
            onSubmit={(event) => {
              event.preventDefault();
              if (!blocked) onSubmit();
            }}
          >
            {children}
            {footer}
          </form>
        ) : (
          <>
            {children}
            {footer}
          </>
        )}
      </DialogContent>
    </Dialog>
  );
}
