import { Banknote, CreditCard, Smartphone, SplitSquareHorizontal } from "lucide-react";
import type { Booking } from "@/data/records";
import { Button } from "@/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from "@/ui/dialog";
import { customerSummaries, plural, selectionTotal } from "./paymentSelection";
import { toastKeepClear } from "@/ui/toast-placement";

export interface PaymentDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The selected bookings that still exist, in selection order. */
  selected: readonly Booking[];
  splitAllowed: boolean;
  onPayInFull: (method: "cash" | "upi_online" | "card") => void;
  onSplit: () => void;
}

export function PaymentDialog({
  open,
  onOpenChange,
  selected,
  splitAllowed,
  onPayInFull,
  onSplit,
}: PaymentDialogProps) {
  const customers = customerSummaries(selected);
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent data-testid="dialog-payment">
        <DialogHeader>
          <DialogTitle>Payment Confirmation</DialogTitle>
          <DialogDescription>Review selected bookings and choose payment method</DialogDescription>
        </DialogHeader>
        <div className="space-y-2">
          <div className="font-semibold">Selected Bookings Summary</div>
          {/* The same height for one customer or many (more scroll), so
              the payment buttons below stand in the same place whatever
              was selected: a press aimed at one never lands on another. */}
          <div
            className="h-[8.5rem] space-y-2 overflow-y-auto pr-1"
            data-testid="list-payment-customers"
          >
            {customers.map((c) => (
              <div key={c.customerName} className="rounded-lg border p-2 text-sm">
                <div className="flex justify-between">
                  <span className="font-medium">{c.customerName}</span>
                  <span>₹{Math.round(c.amount)}</span>
                </div>
                <div className="text-muted-foreground">
                  {c.seats.length} {c.seats.length === 1 ? "PC" : "PCs"}: {c.seats.join(", ")}
                </div>
              </div>
            ))}
          </div>
          <div className="flex justify-between rounded-lg border p-2 font-bold">
            <span>Grand Total</span>
            <span data-testid="text-grand-total">₹{Math.round(selectionTotal(selected))}</span>
          </div>
          <div className="text-xs text-muted-foreground">
            Total: {plural(selected.length, "booking")} from {plural(customers.length, "customer")}
          </div>
        </div>
        <div className="space-y-2" {...toastKeepClear}>
          <div className="font-semibold">Select Payment Method</div>
          <div className="text-xs text-muted-foreground">Choose how the customer paid</div>
          <div className="grid grid-cols-3 gap-2">
            <Button data-testid="button-payment-cash" onClick={() => onPayInFull("cash")}>
              <Banknote /> Full Cash
            </Button>
            <Button data-testid="button-payment-upi" onClick={() => onPayInFull("upi_online")}>
              <Smartphone /> Full UPI
            </Button>
            <Button data-testid="button-payment-card" onClick={() => onPayInFull("card")}>
              <CreditCard /> Full Card
            </Button>
          </div>
          <div className="text-center text-xs text-muted-foreground">Or</div>
          <Button
            variant="outline"
            className="w-full"
            data-testid="button-payment-split"
            disabled={!splitAllowed}
            onClick={onSplit}
          >
            <SplitSquareHorizontal /> Split Payment (Cash + UPI + Card)
          </Button>
        </div>
      </DialogContent>
    </Dialog>
  );
}
