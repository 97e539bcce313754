import { useCallback, useMemo, useState, type ReactNode } from "react";
import type { Booking, FoodOrderLine } from "@/data/records";
import { deleteSession, endSession, extendSessions, type LifecycleDeps } from "../sessionLifecycle";
import { AddFoodToBookingDialog } from "./AddFoodToBookingDialog";
import { deleteDescription, EndSessionDialog } from "./EndSessionDialog";
import { ExtendSessionDialog } from "./ExtendSessionDialog";
import { addFoodToBooking, removeFoodLine } from "./foodOrders";

export interface SessionDialogHandlers {
  onExtend: (id: string) => void;
  onExtendMany: (ids: string[]) => void;
  onEnd: (id: string) => void;
  onDeleteEntry: (id: string) => void;
  onAddFood: (id: string) => void;
  onDeleteFood: (id: string, position: number) => void;
}

/**
 * The dashboard's session dialogs (extend, end, delete, add food) and the
 * list callbacks that open them. `bookings` is the dashboard's full list.
 */
export function useSessionDialogs(
  bookings: readonly Booking[],
  deps: LifecycleDeps,
): { handlers: SessionDialogHandlers; dialogs: ReactNode } {
  const [extendIds, setExtendIds] = useState<string[] | null>(null);
  const [endId, setEndId] = useState<string | null>(null);
  const [deleteId, setDeleteId] = useState<string | null>(null);
  const [foodId, setFoodId] = useState<string | null>(null);
  const byId = useCallback((id: string | null) => bookings.find((b) => b.id === id), [bookings]);

  const handlers = useMemo<SessionDialogHandlers>(
    () => ({
      onExtend: (id) => setExtendIds([id]),
      onExtendMany: (ids) => setExtendIds(ids),
      onEnd: (id) => setEndId(id),
      onDeleteEntry: (id) => setDeleteId(id),
      onAddFood: (id) => setFoodId(id),
      onDeleteFood: (id, position) => void removeFoodLine(bookings, id, position, deps),
    }),
    [bookings, deps],
  );

  const extendFirst = byId(extendIds?.[0] ?? null);
  const ending = byId(endId);
  const deleting = byId(deleteId);
  const feeding = byId(foodId);

  const extend = (label: string, amount: string) => {
    const targets = (extendIds ?? [])
      .map((id) => byId(id))
      .filter((b): b is Booking => b !== undefined);
    setExtendIds(null);
    if (targets.length > 0) void extendSessions(targets, label, amount, deps);
  };

  const dialogs = (
    <>
      <ExtendSessionDialog
        open={extendIds !== null}
        onOpenChange={(open) => !open && setExtendIds(null)}
        seatName={extendFirst?.seatName ?? ""}
        category={extendFirst?.category}
        personCount={extendFirst?.personCount || 1}
        onConfirm={extend}
      />
      <EndSessionDialog
        open={endId !== null}
        onOpenChange={(open) => !open && setEndId(null)}
        seatName={ending?.seatName ?? ""}
        customerName={ending?.customerName}
        onConfirm={() => ending && void endSession(ending, deps)}
      />
      <EndSessionDialog
        open={deleteId !== null}
        onOpenChange={(open) => !open && setDeleteId(null)}
        seatName={deleting?.seatName ?? ""}
        customerName={deleting?.customerName}
        title="Delete Booking Entry"
        confirmLabel="Delete Entry"
        description={deleteDescription(deleting?.seatName ?? "", deleting?.customerName)}
        onConfirm={() => deleting && void deleteSession(deleting, deps)}
      />
      <AddFoodToBookingDialog
        open={foodId !== null}
        onOpenChange={(open) => !open && setFoodId(null)}
        bookingId={foodId ?? ""}
        seatName={feeding?.seatName ?? ""}
        customerName={feeding?.customerName ?? ""}
        onConfirm={(id: string, lines: FoodOrderLine[]) =>
          addFoodToBooking(bookings, id, lines, deps)
        }
      />
    </>
  );
  return { handlers, dialogs };
}
