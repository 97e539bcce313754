import type { ReactNode } from "react";
import {
  AlertDialog,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
} from "./alert-dialog";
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
  /** Shown before the title, such as a bin before a deletion's question. */
  icon?: ReactNode;
  description: ReactNode;
  /** The fields, between the header and the buttons. */
  children?: ReactNode;
  /** The panel's test id and extra classes (a tall form scrolls: "max-h-[90vh] overflow-y-auto"). */
  testId?: string;
  className?: string;
  /** The panel's slot name; the confirmation dialog gives its own. */
  "data-slot"?: string;
  /**
   * An alert dialog: a question before something that cannot be undone. It
   * closes only by its buttons and Escape (a press outside does nothing), has
   * no close button, and Cancel has the focus when it opens.
   */
  alert?: boolean;
  cancelLabel?: ReactNode;
  cancelTestId?: string;
  submitLabel: ReactNode;
  /** Shown instead of the submit label while the write runs. */
  pendingLabel?: ReactNode;
  /** A write is running: the submit button is disabled and shows the pending label. */
  pending?: boolean;
  /** While pending, Cancel is disabled too and nothing closes the dialog. */
  keepOpenWhilePending?: boolean;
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

/** The primitives of a plain dialog and of an alert dialog, which share their props here. */
const frames = {
  dialog: {
    Root: Dialog,
    Content: DialogContent,
    Header: DialogHeader,
    Title: DialogTitle,
    Description: DialogDescription,
    Footer: DialogFooter,
  },
  alert: {
    Root: AlertDialog,
    Content: AlertDialogContent,
    Header: AlertDialogHeader,
    Title: AlertDialogTitle,
    Description: AlertDialogDescription,
    Footer: AlertDialogFooter,
  },
};

/** A dialog of fields with Cancel and a submit button, as the pages' add and edit dialogs are. */
export function FormDialog({
  open,
  onOpenChange,
  title,
  icon,
  description,
  children,
  testId,
  className,
  "data-slot": slot = "form-dialog",
  alert = false,
  cancelLabel = "Cancel",
  cancelTestId,
  submitLabel,
  pendingLabel,
  pending = false,
  keepOpenWhilePending = false,
  disabled = false,
  destructive = false,
  onSubmit,
  submitTestId,
  submitOnEnter = false,
}: FormDialogProps) {
  const blocked = pending || disabled;
  const held = pending && keepOpenWhilePending;
  const frame = alert ? frames.alert : frames.dialog;
  const changeOpen = (next: boolean) => {
    if (!next && held) return;
    onOpenChange(next);
  };
  const footer = (
    <frame.Footer>
      {alert ? (
        // The alert's own Cancel: it closes the dialog and takes the focus on opening.
        <AlertDialogCancel disabled={held} data-testid={cancelTestId}>
          {cancelLabel}
        </AlertDialogCancel>
      ) : (
        <Button
          type={submitOnEnter ? "button" : undefined}
          variant="outline"
          disabled={held}
          onClick={() => changeOpen(false)}
          data-testid={cancelTestId}
        >
          {cancelLabel}
        </Button>
      )}
      <Button
        type={submitOnEnter ? "submit" : undefined}
        variant={destructive ? "destructive" : undefined}
        disabled={blocked}
        onClick={submitOnEnter ? undefined : () => onSubmit()}
        data-testid={submitTestId}
      >
        {pending && pendingLabel !== undefined ? pendingLabel : submitLabel}
      </Button>
    </frame.Footer>
  );
  return (
    <frame.Root open={open} onOpenChange={changeOpen}>
      <frame.Content data-slot={slot} data-testid={testId} className={className}>
        <frame.Header>
          <frame.Title className={icon === undefined ? undefined : "flex items-center gap-2"}>
            {icon}
            {title}
          </frame.Title>
          <frame.Description>{description}</frame.Description>
        </frame.Header>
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
      </frame.Content>
    </frame.Root>
  );
}
