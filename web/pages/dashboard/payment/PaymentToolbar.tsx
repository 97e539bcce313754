import { useCallback, useMemo, useRef, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Calculator, CreditCard, RefreshCw } from "lucide-react";
import { tourTarget } from "@/app/tourTarget";
import type { QueryKey } from "@/data/queryKeys";
import type { Booking } from "@/data/records";
import { markStale, staleAfter } from "@/data/staleAfterWrite";
import { Button } from "@/ui/button";
import { toastKeepClear } from "@/ui/toast-placement";
import { toast } from "@/ui/toast-store";
import { Tooltip, TooltipContent, TooltipProvider, TooltipTrigger } from "@/ui/tooltip";
import { calculateToast, mayOpenPayment, payInFull, refreshAndArchive } from "./paymentActions";
import { PaymentDialog } from "./PaymentDialog";
import {
  canSelect,
  canSplit,
  selectedBookings,
  selectionTotal,
  SPLIT_UNAVAILABLE,
} from "./paymentSelection";
import { SplitPaymentDialog } from "./SplitPaymentDialog";

/**
 * The dashboard's selection, shared by all tabs: ids in the order chosen.
 * `bookings` is the full list; ids that left it are dropped when read.
 */
export function useBookingSelection(bookings: readonly Booking[]) {
  const [ids, setIds] = useState<string[]>([]);
  // The ids as of the last toggle, so toggles made in one pass (an entry's
  // check box toggles each of its bookings) see each other.
  const current = useRef(ids);
  current.current = ids;
  // An entry's check box toggles its members in one pass; a refusal is said
  // once for the pass, not once per member.
  const refusedInPass = useRef<string | null>(null);
  const selected = useMemo(() => selectedBookings(ids, bookings), [ids, bookings]);
  const selectedIds = useMemo(() => selected.map((b) => b.id), [selected]);
  const toggle = useCallback(
    (id: string) => {
      const now = selectedBookings(current.current, bookings);
      const set = (next: string[]) => {
        current.current = next;
        setIds(next);
      };
      if (now.some((b) => b.id === id)) {
        set(now.filter((b) => b.id !== id).map((b) => b.id));
        return;
      }
      const booking = bookings.find((b) => b.id === id);
      if (!booking) return;
      const check = canSelect(booking, now);
      if (!check.ok) {
        const said = `${check.toast.title}\n${String(check.toast.description)}`;
        if (refusedInPass.current === said) return;
        refusedInPass.current = said;
        queueMicrotask(() => {
          refusedInPass.current = null;
        });
        toast(check.toast);
        return;
      }
      set([...now.map((b) => b.id), id]);
    },
    [bookings],
  );
  const clear = useCallback(() => {
    current.current = [];
    setIds([]);
  }, []);
  return { selected, selectedIds, toggle, clear };
}

export type BookingSelection = ReturnType<typeof useBookingSelection>;

const plural = (n: number) => (n > 1 ? "bookings" : "booking");

/** "Calculate", "Payment" and "Refresh" with the payment dialogs. */
export function PaymentToolbar({
  bookings,
  selection,
}: {
  /** The dashboard's full list (hidden completed bookings included). */
  bookings: readonly Booking[];
  selection: BookingSelection;
}) {
  const queryClient = useQueryClient();
  const [paymentOpen, setPaymentOpen] = useState(false);
  const [splitOpen, setSplitOpen] = useState(false);
  const { selected } = selection;
  const n = selected.length;
  const deps = useMemo(
    () => ({
      notify: (fields: Parameters<typeof toast>[0]) => void toast(fields),
      refresh: (keys: readonly QueryKey[]) => markStale(queryClient, keys),
    }),
    [queryClient],
  );
  const splitAllowed = canSplit(selected, bookings);

  const full = async (method: "cash" | "upi_online" | "card") => {
    if (await payInFull(selected, method, deps)) {
      setPaymentOpen(false);
      selection.clear();
    }
  };

  const split = () => {
    if (!canSplit(selected, bookings)) {
      toast(SPLIT_UNAVAILABLE);
      return;
    }
    setPaymentOpen(false);
    setSplitOpen(true);
  };

  const first = selected[0];
  return (
    <TooltipProvider>
      {/* The buttons pressed after a session ends: toasts keep off them. */}
      <div className="flex flex-wrap gap-2" {...toastKeepClear}>
        <Tooltip>
          <TooltipTrigger asChild>
            <Button
              variant="outline"
              data-testid="button-calculate"
              {...tourTarget("calculate-button")}
              onClick={() => toast(calculateToast(selected))}
            >
              <Calculator /> Calculate ({n})
            </Button>
          </TooltipTrigger>
          <TooltipContent>
            {n === 0
              ? "Select bookings from the list below to calculate total payment amount"
              : `Calculate total amount for ${n} selected ${plural(n)} including food orders`}
          </TooltipContent>
        </Tooltip>
        <Tooltip>
          <TooltipTrigger asChild>
            <Button
              variant="outline"
              data-testid="button-payment-method"
              {...tourTarget("payment-button")}
              onClick={() => mayOpenPayment(selected, deps) && setPaymentOpen(true)}
            >
              <CreditCard /> Payment
            </Button>
          </TooltipTrigger>
          <TooltipContent>
            {n === 0
              ? "Select completed sessions to mark payment method and record payment"
              : `Mark ${n} selected ${plural(n)} as paid via Cash or UPI`}
          </TooltipContent>
        </Tooltip>
        <Tooltip>
          <TooltipTrigger asChild>
            <Button
              variant="outline"
              data-testid="button-refresh-list"
              {...tourTarget("refresh-button")}
              onClick={() => void refreshAndArchive(bookings, deps)}
            >
              <RefreshCw /> Refresh
            </Button>
          </TooltipTrigger>
          <TooltipContent>
            Archive completed bookings and move them to history report. Use after marking payments.
            (Ctrl+R)
          </TooltipContent>
        </Tooltip>
      </div>
      <PaymentDialog
        open={paymentOpen}
        onOpenChange={setPaymentOpen}
        selected={selected}
        splitAllowed={splitAllowed}
        onPayInFull={(method) => void full(method)}
        onSplit={split}
      />
      <SplitPaymentDialog
        open={splitOpen}
        onOpenChange={setSplitOpen}
        bookingIds={selection.selectedIds}
        totalAmount={selectionTotal(selected)}
        customerName={first?.customerName}
        whatsappNumber={first?.whatsappNumber}
        onSuccess={() => {
          selection.clear();
          void deps.refresh(staleAfter.payment);
        }}
      />
    </TooltipProvider>
  );
}
