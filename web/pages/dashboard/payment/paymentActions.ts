// The dashboard's money actions: the total of the selection, a full
// payment, a split payment and the Refresh button's archiving. In the
// desktop host they call the storage; in a plain browser they go through the
// local request layer. Page script thread only.

import { apiRequest } from "@/data/apiRequest";
import { isDesktopShell } from "@/data/desktopShell";
import type { QueryKey } from "@/data/queryKeys";
import type { Booking, PaymentMethod } from "@/data/records";
import { staleAfter } from "@/data/staleAfterWrite";
import { storage } from "@/data/storage";
import type { ToastFields } from "@/ui/toast-store";
import { checkPaymentSelection, selectionTotal } from "./paymentSelection";
import type { SplitParts } from "./splitAmounts";

export interface PaymentDeps {
  notify: (toast: ToastFields) => void;
  refresh: (keys: readonly QueryKey[]) => Promise<void> | void;
  /** Whether to call the storage directly (the desktop host) or the local request layer. */
  desktop?: boolean;
}

const desktopOf = (deps: Pick<PaymentDeps, "desktop">) => deps.desktop ?? isDesktopShell();

export const METHOD_NAMES: Record<"cash" | "upi_online" | "card", string> = {
  cash: "Cash",
  upi_online: "UPI/Online",
  card: "Card",
};

const noneSelected = (description: string): ToastFields => ({
  title: "No Bookings Selected",
  description,
  variant: "destructive",
});

/** The "Calculate" toast for the selected bookings that still exist. */
export function calculateToast(selected: readonly Booking[]): ToastFields {
  if (selected.length === 0) {
    return noneSelected("Please select bookings from the list to calculate the total");
  }
  return {
    title: "Total Amount Calculated",
    description: `Total: ₹${selectionTotal(selected).toFixed(2)} from ${selected.length} selected booking(s)`,
  };
}

/** Whether the payment dialog may open; shows the refusal when not. */
export function mayOpenPayment(selected: readonly Booking[], deps: PaymentDeps): boolean {
  if (selected.length === 0) {
    deps.notify(noneSelected("Please select bookings from the list first"));
    return false;
  }
  const check = checkPaymentSelection(selected);
  if (!check.ok) deps.notify(check.toast);
  return check.ok;
}

function countOf(answer: unknown, fallback: number): number {
  const count = (answer as { count?: unknown } | null)?.count;
  return typeof count === "number" ? count : fallback;
}

/** Marks the selection paid in full by one method; resolves true when written. */
export async function payInFull(
  selected: readonly Booking[],
  method: "cash" | "upi_online" | "card",
  deps: PaymentDeps,
): Promise<boolean> {
  if (!mayOpenPayment(selected, deps)) return false;
  const ids = selected.map((b) => b.id);
  let count: number;
  try {
    const answer = desktopOf(deps)
      ? await storage.updateBookingsPaymentStatus(ids, "paid", method)
      : await apiRequest("POST", "/api/bookings/payment-status", {
          bookingIds: ids,
          paymentStatus: "paid",
          paymentMethod: method,
        });
    count = countOf(answer, ids.length);
  } catch (error) {
    console.error("Failed to update payment status:", error);
    deps.notify({
      title: "Error",
      description: "Failed to update payment status",
      variant: "destructive",
    });
    return false;
  }
  await deps.refresh(staleAfter.payment);
  deps.notify({
    title: "Payment Confirmed",
    description: `${count} booking(s) marked as paid via ${METHOD_NAMES[method]}`,
  });
  return true;
}

/** Records a split payment on every id; rejects with the write's error. */
export async function paySplit(
  ids: readonly string[],
  parts: SplitParts,
  deps: Pick<PaymentDeps, "desktop">,
): Promise<void> {
  if (desktopOf(deps)) {
    await storage.updateBookingsPaymentStatus(ids, "paid", "split" satisfies PaymentMethod, parts);
  } else {
    await apiRequest("POST", "/api/bookings/split-payment", { bookingIds: ids, ...parts });
  }
}

/**
 * Archives: the dashboard's paid bookings whose end has passed keep their
 * own status, then any other finished paid booking goes as expired.
 */
export async function refreshAndArchive(
  bookings: readonly Pick<Booking, "id" | "paymentStatus">[],
  deps: PaymentDeps,
): Promise<number | null> {
  let count: number;
  try {
    if (desktopOf(deps)) {
      const paid = bookings.filter((b) => b.paymentStatus === "paid").map((b) => b.id);
      const first = await storage.archivePaidBookings(paid);
      const second = await storage.archiveExpiredBookings();
      count = first.count + second.count;
    } else {
      count = countOf(await apiRequest("POST", "/api/bookings/archive-expired", {}), 0);
    }
  } catch (error) {
    console.error("Failed to refresh bookings:", error);
    deps.notify({
      title: "Error",
      description: "Failed to refresh bookings",
      variant: "destructive",
    });
    // A pass that failed halfway may have moved some bookings already.
    await deps.refresh(staleAfter.archiving);
    return null;
  }
  await deps.refresh(staleAfter.archiving);
  deps.notify({ title: "List Refreshed", description: `${count} booking(s) moved to history` });
  return count;
}
