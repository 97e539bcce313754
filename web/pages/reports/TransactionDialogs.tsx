// The seat breakdown and bonus-hours dialogs of a transaction row.

import { Clock, Gift } from "lucide-react";
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from "@/ui/dialog";
import type { SeatDetail } from "./transactionRows";

export function SeatDetailsDialog({
  details,
  onClose,
}: {
  details: SeatDetail[] | null;
  onClose: () => void;
}) {
  const list = details ?? [];
  return (
    <Dialog open={details !== null} onOpenChange={(open) => !open && onClose()}>
      <DialogContent data-testid="dialog-view-seats">
        <DialogHeader>
          <DialogTitle>Seat Duration Details</DialogTitle>
          <DialogDescription>
            View the PC/seat duration breakdown for this booking session
          </DialogDescription>
        </DialogHeader>
        <div className="space-y-2">
          {list.map((detail, index) => (
            <div
              key={`${detail.bookingId}-${index}`}
              className="flex items-center justify-between rounded-md border p-2"
              data-testid={`seat-detail-${index}`}
            >
              <span className="rounded bg-primary/10 px-2 py-0.5 font-medium text-primary">
                {detail.seat}
              </span>
              <span className="flex items-center gap-1 text-sm">
                <Clock className="h-4 w-4" /> {detail.duration}
              </span>
            </div>
          ))}
          {list.length > 1 && <p className="text-sm font-medium">Total Seats: {list.length}</p>}
        </div>
      </DialogContent>
    </Dialog>
  );
}

export function BonusDialog({ text, onClose }: { text: string | null; onClose: () => void }) {
  return (
    <Dialog open={text !== null} onOpenChange={(open) => !open && onClose()}>
      <DialogContent data-testid="dialog-view-bonus">
        <DialogHeader>
          <DialogTitle>Bonus Free Hours</DialogTitle>
          <DialogDescription>Free hours given for this booking session</DialogDescription>
        </DialogHeader>
        <div className="rounded-lg bg-green-50 p-6 text-center text-2xl font-bold text-green-700 dark:bg-green-950/40 dark:text-green-300">
          <Gift className="mx-auto mb-2 h-6 w-6" />
          {text}
        </div>
        <p className="text-center text-sm text-muted-foreground">
          This session received free bonus hours
        </p>
      </DialogContent>
    </Dialog>
  );
}
