import { useEffect, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { markStale, staleAfter } from "@/data/staleAfterWrite";
import { errorMessage } from "@/shared/errorMessage";
import { fieldTextProps } from "@/shared/fieldText";
import { Button } from "@/ui/button";
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "@/ui/dialog";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";
import { toast } from "@/ui/toast-store";
import { paySplit } from "./paymentActions";
import { amountOf, checkSplit, displayAmount, remainingUpi } from "./splitAmounts";

export interface SplitPaymentDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  bookingIds: readonly string[];
  totalAmount: number;
  customerName?: string;
  whatsappNumber?: string | null;
  onSuccess?: () => void;
}

/** Cash and card typed in, UPI the remainder; the parts must make the total. */
export function SplitPaymentDialog({
  open,
  onOpenChange,
  bookingIds,
  totalAmount,
  onSuccess,
}: SplitPaymentDialogProps) {
  const queryClient = useQueryClient();
  const [cash, setCash] = useState("");
  const [card, setCard] = useState("");
  const [upi, setUpi] = useState(() => remainingUpi(totalAmount, "", ""));
  const [processing, setProcessing] = useState(false);

  useEffect(() => setUpi(remainingUpi(totalAmount, cash, card)), [totalAmount, cash, card]);

  const clear = () => {
    setCash("");
    setCard("");
  };
  const cancel = () => {
    clear();
    onOpenChange(false);
  };

  const confirm = async () => {
    const check = checkSplit(totalAmount, cash, upi, card);
    if (!check.ok) {
      toast(check.toast);
      return;
    }
    setProcessing(true);
    try {
      await paySplit(bookingIds, check.parts, {});
      await markStale(queryClient, staleAfter.splitPaymentRecorded);
      const { cashAmount, upiAmount, cardAmount } = check.parts;
      toast({
        title: "Split Payment Recorded",
        description: `Cash: ₹${cashAmount} | UPI: ₹${upiAmount} | Card: ₹${cardAmount}`,
      });
      clear();
      onOpenChange(false);
      onSuccess?.();
    } catch (error) {
      toast({
        title: "Payment Failed",
        description: errorMessage(error, "Failed to record the split payment"),
        variant: "destructive",
      });
    } finally {
      setProcessing(false);
    }
  };

  const sum = amountOf(cash) + amountOf(upi) + amountOf(card);
  return (
    <Dialog open={open} onOpenChange={(next) => (next ? onOpenChange(true) : cancel())}>
      <DialogContent data-testid="dialog-split-payment">
        <DialogHeader>
          <DialogTitle>Split Payment</DialogTitle>
          <DialogDescription>Cash + UPI + Card</DialogDescription>
        </DialogHeader>
        <div className="flex justify-between rounded-lg border p-3">
          <span>Total Amount</span>
          <span className="font-bold" data-testid="text-total-amount">
            ₹{displayAmount(totalAmount)}
          </span>
        </div>
        <div className="space-y-3">
          <div className="space-y-1">
            <Label htmlFor="split-cash">Cash Amount</Label>
            <Input
              id="split-cash"
              data-testid="input-cash-amount"
              type="number"
              step="0.01"
              min={0}
              max={totalAmount}
              placeholder="Enter cash amount"
              {...fieldTextProps(cash, setCash)}
            />
          </div>
          <div className="space-y-1">
            <Label htmlFor="split-upi">UPI Amount</Label>
            <Input id="split-upi" data-testid="input-upi-amount" readOnly value={upi} />
            <p className="text-xs text-muted-foreground">Auto-calculated as remaining amount</p>
          </div>
          <div className="space-y-1">
            <Label htmlFor="split-card">Card Amount</Label>
            <Input
              id="split-card"
              data-testid="input-card-amount"
              type="number"
              step="0.01"
              min={0}
              max={totalAmount}
              placeholder="Enter card amount"
              {...fieldTextProps(card, setCard)}
            />
          </div>
        </div>
        <div className="grid grid-cols-2 gap-1 rounded-lg border p-3 text-sm">
          <span>Cash:</span>
          <span>₹{displayAmount(amountOf(cash))}</span>
          <span>UPI:</span>
          <span>₹{displayAmount(amountOf(upi))}</span>
          <span>Card:</span>
          <span>₹{displayAmount(amountOf(card))}</span>
          <span className="font-semibold">Total:</span>
          <span className="font-semibold">₹{displayAmount(sum)}</span>
        </div>
        <DialogFooter>
          <Button
            variant="outline"
            data-testid="button-cancel"
            disabled={processing}
            onClick={cancel}
          >
            Cancel
          </Button>
          <Button
            data-testid="button-confirm-split-payment"
            disabled={processing}
            onClick={() => void confirm()}
          >
            {processing ? "Processing..." : "Confirm Split Payment"}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
