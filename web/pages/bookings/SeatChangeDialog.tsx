import { useMemo, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/data/apiRequest";
import { queryKeys } from "@/data/queryKeys";
import { useAfterFirstPaint } from "@/shared/useAfterFirstPaint";
import type { Booking, DeviceConfig } from "@/data/records";
import { markStale, staleAfter } from "@/data/staleAfterWrite";
import { errorMessage } from "@/shared/errorMessage";
import { SPECIFICATIONS_NAME } from "@/shared/seatList";
import { Badge } from "@/ui/badge";
import { Button } from "@/ui/button";
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "@/ui/dialog";
import { mergeClassNames } from "@/ui/merge-class-names";
import { toast } from "@/ui/toast-store";
import { seatChangeCandidates, type SeatChangeTarget } from "./seatChangeCandidates";

export const INVALID_SEAT_MESSAGE = "Please select a valid configured seat.";

/**
 * Moves a live booking to another seat of its category. The add-booking
 * dialog's cached bookings show the new seat at once and get their old
 * content back when the request layer refuses the move.
 */
export function SeatChangeDialog({
  target,
  bookings,
  onClose,
  onChanged,
}: {
  target: SeatChangeTarget | null;
  /** The bookings given to the list: the only ones consulted for held seats. */
  bookings: readonly Booking[];
  onClose: () => void;
  /** Called after a successful change (the list opens its refresh prompt). */
  onChanged: () => void;
}) {
  const queryClient = useQueryClient();
  const [chosen, setChosen] = useState<string | null>(null);
  const [changing, setChanging] = useState(false);
  // Read once the list around the closed dialog has been drawn, or when it opens.
  const readConfigs = useAfterFirstPaint() || target !== null;
  const { data: configs } = useQuery<DeviceConfig[]>({
    queryKey: queryKeys.deviceConfig,
    enabled: readConfigs,
  });
  const candidates = useMemo(
    () => (target ? seatChangeCandidates(target, configs ?? [], bookings) : []),
    [target, configs, bookings],
  );

  const cancel = () => {
    setChosen(null);
    onClose();
  };

  const confirm = async () => {
    if (!target) return;
    const seatName = (chosen ?? "").trim();
    const previous = queryClient.getQueryData<unknown>(queryKeys.apiBookings);
    setChanging(true);
    try {
      if (seatName === "" || seatName.startsWith(SPECIFICATIONS_NAME)) {
        throw new Error(INVALID_SEAT_MESSAGE);
      }
      if (Array.isArray(previous)) {
        queryClient.setQueryData(
          queryKeys.apiBookings,
          previous.map((b: { id?: unknown }) =>
            b?.id === target.bookingId ? { ...b, seatName } : b,
          ),
        );
      }
      onClose();
      await apiRequest(
        "PATCH",
        `/api/bookings/${encodeURIComponent(target.bookingId)}/change-seat`,
        { newSeatName: seatName },
      );
      await markStale(queryClient, staleAfter.seatChange);
      setChosen(null);
      onChanged();
    } catch (error) {
      queryClient.setQueryData(queryKeys.apiBookings, previous);
      toast({
        title: "Seat Change Failed",
        description: errorMessage(error, "Failed to change seat. Changes reverted."),
        variant: "destructive",
      });
    } finally {
      setChanging(false);
      void markStale(queryClient, staleAfter.seatChangeSettled);
    }
  };

  return (
    <Dialog open={target !== null} onOpenChange={(open) => !open && cancel()}>
      <DialogContent data-testid="dialog-seat-change">
        <DialogHeader>
          <DialogTitle>Change Seat</DialogTitle>
          <DialogDescription>
            Select a new available seat from {target?.category} category
          </DialogDescription>
        </DialogHeader>
        <div className="rounded-lg border p-3">
          <div className="text-xs text-muted-foreground">Current Seat</div>
          <div className="font-semibold">{target?.currentSeat}</div>
          <div className="text-xs text-muted-foreground">{target?.category}</div>
        </div>
        <div className="space-y-2">
          <div className="flex items-center justify-between">
            <span className="text-sm font-medium">Available Seats</span>
            <Badge variant="secondary">{candidates.length} seats</Badge>
          </div>
          <div className="grid grid-cols-3 gap-2">
            {candidates.map((seat) => (
              <Button
                key={seat}
                variant={chosen === seat ? "default" : "outline"}
                data-testid={`button-select-seat-${seat}`}
                className={mergeClassNames(chosen === seat && "ring-2 ring-primary")}
                onClick={() => setChosen(seat)}
              >
                {seat}
              </Button>
            ))}
          </div>
        </div>
        <DialogFooter>
          <Button variant="outline" onClick={cancel} data-testid="button-cancel-seat-change">
            Cancel
          </Button>
          <Button
            data-testid="button-confirm-seat-change"
            disabled={!chosen || changing}
            onClick={() => void confirm()}
          >
            {changing ? "Changing..." : chosen ? `Change to ${chosen}` : "Change to ..."}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}

/** The prompt after a successful change. */
export function SeatChangedPrompt({ open, onClose }: { open: boolean; onClose: () => void }) {
  return (
    <Dialog open={open} onOpenChange={(next) => !next && onClose()}>
      <DialogContent data-testid="dialog-refresh-prompt">
        <DialogHeader>
          <DialogTitle>Seat Changed Successfully</DialogTitle>
          <DialogDescription>
            The seat has been updated. Please refresh the page to see the changes reflected in the
            seat availability.
          </DialogDescription>
        </DialogHeader>
        <DialogFooter>
          <Button variant="outline" onClick={onClose} data-testid="button-close-refresh">
            Close
          </Button>
          <Button data-testid="button-refresh-page" onClick={() => window.location.reload()}>
            Refresh Now
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
