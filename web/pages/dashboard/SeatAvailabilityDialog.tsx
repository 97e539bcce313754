import type { Booking, DeviceConfig } from "@/data/records";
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
import { configuredSeatNumbers, isOccupying, seatDisplayName } from "./dashboardSeats";

export interface SeatAvailabilityDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  category: string;
  config: DeviceConfig | undefined;
  bookings: readonly Booking[];
}

const clock = (date: Date) =>
  new Date(date).toLocaleTimeString(undefined, { hour: "numeric", minute: "2-digit" });

export function SeatAvailabilityDialog({
  open,
  onOpenChange,
  category,
  config,
  bookings,
}: SeatAvailabilityDialogProps) {
  const seats = config ? [...configuredSeatNumbers(config)].sort((a, b) => a - b) : [];
  const holders = new Map<number, Booking>();
  for (const b of bookings) {
    if (b.category === category && isOccupying(b)) holders.set(Number(b.seatNumber), b);
  }
  const occupiedCount = seats.filter((s) => holders.has(s)).length;
  const key = category.toLowerCase();
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="max-w-3xl">
        <DialogHeader>
          <DialogTitle>{category} Availability Details</DialogTitle>
          <DialogDescription>
            View which specific {category} devices are available and occupied
          </DialogDescription>
        </DialogHeader>
        {!config ? (
          <p className="text-muted-foreground">No configuration found</p>
        ) : (
          <div className="grid max-h-[60vh] grid-cols-2 gap-3 overflow-y-auto sm:grid-cols-4">
            {seats.map((seat) => {
              const holder = holders.get(seat);
              return (
                <div
                  key={seat}
                  data-testid={`seat-status-${key}-${seat}`}
                  className="space-y-1 rounded-md border p-3 text-sm"
                >
                  <div className="font-medium">{seatDisplayName(config, seat)}</div>
                  {holder ? (
                    <>
                      <Badge className="bg-red-600 text-white">Occupied</Badge>
                      <div>{holder.customerName}</div>
                      <div className="text-xs text-muted-foreground">
                        Start {clock(holder.startTime)} · End {clock(holder.endTime)}
                      </div>
                      {holder.status === "paused" && <div className="text-xs">Paused</div>}
                    </>
                  ) : (
                    <Badge className="bg-green-600 text-white">Available</Badge>
                  )}
                </div>
              );
            })}
          </div>
        )}
        <DialogFooter className="items-center gap-4 sm:justify-between">
          <div className="flex gap-4 text-sm">
            <span className="text-green-600">Available ({seats.length - occupiedCount})</span>
            <span className="text-red-600">Occupied ({occupiedCount})</span>
          </div>
          <Button
            variant="outline"
            data-testid="button-close-availability-dialog"
            onClick={() => onOpenChange(false)}
          >
            Close
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
