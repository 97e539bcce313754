// Food lines on a booking: adding the food dialog's choice and removing one
// line, each with the stock moved first and put back by hand when anything
// after it fails. Page script thread only.

import type { Booking, FoodOrderLine } from "@/data/records";
import { storage } from "@/data/storage";
import type { QueryKey } from "@/data/queryKeys";
import { staleAfter } from "@/data/staleAfterWrite";
import { changeBooking } from "@/pages/bookings/bookingHelpers";
import { errorMessage } from "@/shared/errorMessage";
import type { ToastFields } from "@/ui/toast-store";

export interface FoodDeps {
  notify: (toast: ToastFields) => void;
  refresh: (keys: readonly QueryKey[]) => Promise<void> | void;
}

const lineQuantity = (line: FoodOrderLine) => line.quantity ?? 1;
const lineAmount = (line: FoodOrderLine) => (Number(line.price) || 0) * lineQuantity(line);

/**
 * Moves the lines' stock in `direction`, then runs `write`. When either
 * fails, every adjustment already made is undone, last first, and the first
 * failure is passed on. Made-to-order items never move stock.
 */
export async function withStockAdjustment<T>(
  lines: readonly FoodOrderLine[],
  direction: "remove" | "add",
  write: () => Promise<T>,
): Promise<T> {
  const adjusted: FoodOrderLine[] = [];
  try {
    for (const line of lines) {
      if (!line.foodId) continue;
      const item = await storage.getFoodItemById(line.foodId);
      if (!item) {
        if (direction === "remove") {
          throw new Error(`${line.foodName} is no longer in the food catalog.`);
        }
        continue;
      }
      if (item.category === "made-to-order") continue;
      await storage.adjustStock(line.foodId, lineQuantity(line), direction);
      adjusted.push(line);
    }
    return await write();
  } catch (error) {
    const undo = direction === "remove" ? "add" : "remove";
    for (const line of adjusted.reverse()) {
      try {
        await storage.adjustStock(line.foodId, lineQuantity(line), undo);
      } catch (rollback) {
        console.error(`Failed to roll back stock for ${line.foodName}:`, rollback);
      }
    }
    throw error;
  }
}

/** Appends the lines to the booking's food list; rejects (after its toast) on failure. */
export async function addFoodToBooking(
  bookings: readonly Booking[],
  bookingId: string,
  lines: readonly FoodOrderLine[],
  deps: FoodDeps,
): Promise<void> {
  try {
    const booking = bookings.find((b) => b.id === bookingId);
    if (!booking) throw new Error("Booking not found");
    // The stored lines, not the list's copy: lines added a moment ago may
    // not have reached the list yet and must not be written over.
    const stored = await storage.getBookingById(bookingId);
    const foodOrders = [...(stored?.foodOrders ?? booking.foodOrders ?? []), ...lines];
    await withStockAdjustment(lines, "remove", () => changeBooking(bookingId, { foodOrders }));
    await deps.refresh(staleAfter.foodOrder);
    const added = lines.reduce((sum, line) => sum + lineAmount(line), 0);
    deps.notify({
      title: "Food Added",
      description: `Food items added to ${booking.seatName} - ₹${Math.round(added)}`,
    });
  } catch (error) {
    deps.notify({
      title: "Food not added",
      description: errorMessage(error, "Could not update the food order or stock."),
      variant: "destructive",
    });
    throw error;
  }
}

function sameLine(a: FoodOrderLine | undefined, b: FoodOrderLine): boolean {
  return (
    a !== undefined &&
    a.foodId === b.foodId &&
    a.foodName === b.foodName &&
    String(a.price) === String(b.price) &&
    lineQuantity(a) === lineQuantity(b)
  );
}

/** Removes the line at `position` and returns its stock; resolves false when nothing changed. */
export async function removeFoodLine(
  bookings: readonly Booking[],
  bookingId: string,
  position: number,
  deps: FoodDeps,
): Promise<boolean> {
  const booking = bookings.find((b) => b.id === bookingId);
  const lines = booking?.foodOrders ?? [];
  const removed = lines[position];
  if (!booking || !removed) return false;
  try {
    // Remove from the stored lines, and only the line that was shown there.
    const stored = (await storage.getBookingById(bookingId))?.foodOrders ?? lines;
    if (!sameLine(stored[position], removed)) {
      throw new Error("The food order has changed. Refresh the list and try again.");
    }
    const foodOrders = stored.filter((_, i) => i !== position);
    await withStockAdjustment([removed], "add", () => changeBooking(bookingId, { foodOrders }));
    await deps.refresh(staleAfter.foodOrder);
    deps.notify({
      title: "Food Item Removed",
      description: `${removed.foodName} removed from ${booking.seatName}`,
      variant: "destructive",
    });
    return true;
  } catch (error) {
    deps.notify({
      title: "Could not remove food item",
      description: errorMessage(error, "The order and stock could not be updated."),
      variant: "destructive",
    });
    return false;
  }
}
