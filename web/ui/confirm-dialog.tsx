import type { ReactNode } from "react";
import { FormDialog, type FormDialogProps } from "./form-dialog";

export type ConfirmDialogProps = Pick<
  FormDialogProps,
  | "open"
  | "onOpenChange"
  | "title"
  | "icon"
  | "testId"
  | "className"
  | "alert"
  | "cancelLabel"
  | "cancelTestId"
  | "pendingLabel"
  | "pending"
  | "keepOpenWhilePending"
> & {
  /** The question, such as what a deletion removes for good. */
  description: ReactNode;
  /** More to read below the question, such as the name of what goes. */
  children?: ReactNode;
  confirmLabel: ReactNode;
  /** A deletion or removal: the confirm button is the destructive one. */
  destructive?: boolean;
  onConfirm: () => void;
  confirmTestId?: string;
};

/**
 * Asks before an action, with Cancel and a plain or destructive confirm
 * button; as an alert dialog (`alert`) where only an answer may close it.
 */
export function ConfirmDialog({
  confirmLabel,
  onConfirm,
  confirmTestId,
  children,
  ...dialog
}: ConfirmDialogProps) {
  return (
    <FormDialog
      {...dialog}
      data-slot="confirm-dialog"
      submitLabel={confirmLabel}
      onSubmit={onConfirm}
      submitTestId={confirmTestId}
    >
      {children}
    </FormDialog>
  );
}
