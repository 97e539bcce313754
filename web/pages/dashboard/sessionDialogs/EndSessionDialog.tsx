import {
  AlertDialog,
  AlertDialogAction,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
} from "@/ui/alert-dialog";

export interface EndSessionDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  seatName: string;
  customerName?: string | null;
  onConfirm: () => void;
  title?: string;
  confirmLabel?: string;
  description?: string;
}

const customerPart = (name?: string | null) => (name ? ` (${name})` : "");

export function endDescription(seatName: string, customerName?: string | null): string {
  return `Are you sure you want to end the session for ${seatName}${customerPart(customerName)}? This action cannot be undone.`;
}

export function deleteDescription(seatName: string, customerName?: string | null): string {
  return `Are you sure you want to permanently delete the booking entry for ${seatName}${customerPart(customerName)}? This action cannot be undone.`;
}

/** Confirmation before an end or a deletion; confirming closes at once without waiting. */
export function EndSessionDialog({
  open,
  onOpenChange,
  seatName,
  customerName,
  onConfirm,
  title = "End Session",
  confirmLabel = "End Session",
  description,
}: EndSessionDialogProps) {
  return (
    <AlertDialog open={open} onOpenChange={onOpenChange}>
      <AlertDialogContent data-testid="dialog-end-session">
        <AlertDialogHeader>
          <AlertDialogTitle>{title}</AlertDialogTitle>
          <AlertDialogDescription>
            {description ?? endDescription(seatName, customerName)}
          </AlertDialogDescription>
        </AlertDialogHeader>
        <AlertDialogFooter>
          <AlertDialogCancel data-testid="button-cancel-end">Cancel</AlertDialogCancel>
          <AlertDialogAction
            data-testid="button-confirm-end"
            className="bg-destructive text-destructive-foreground"
            onClick={() => {
              onConfirm();
              onOpenChange(false);
            }}
          >
            {confirmLabel}
          </AlertDialogAction>
        </AlertDialogFooter>
      </AlertDialogContent>
    </AlertDialog>
  );
}
