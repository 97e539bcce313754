import { Trash2, UtensilsCrossed } from "lucide-react";
import type { Booking } from "@/data/records";
import { Badge } from "@/ui/badge";
import { Button } from "@/ui/button";
import { Popover, PopoverContent, PopoverTrigger } from "@/ui/popover";
import { isPendingCustomer, rupees } from "./bookingListEntries";

const quantityOf = (q: number | undefined) => q ?? 1;
const lineTotal = (line: { price: string; quantity?: number }) =>
  (Number(line.price) || 0) * quantityOf(line.quantity);

export function CustomerCell({
  booking,
  onFillDetails,
}: {
  booking: Booking;
  onFillDetails: (booking: Booking) => void;
}) {
  if (!isPendingCustomer(booking)) return <span>{booking.customerName}</span>;
  return (
    <Button
      size="sm"
      variant="outline"
      data-testid={`button-fill-details-${booking.id}`}
      onClick={() => onFillDetails(booking)}
    >
      Fill details
    </Button>
  );
}

export function whatsappText(booking: Booking): string {
  if (isPendingCustomer(booking) && !booking.whatsappNumber) return "Pending";
  return booking.whatsappNumber || "-";
}

/** The food cell of the table: the count of lines opening the list of lines. */
export function FoodCell({
  booking,
  onDeleteFood,
}: {
  booking: Booking;
  onDeleteFood?: (id: string, position: number) => void;
}) {
  const lines = booking.foodOrders ?? [];
  if (lines.length === 0) return <span>-</span>;
  const total = lines.reduce((sum, line) => sum + lineTotal(line), 0);
  return (
    <Popover>
      <PopoverTrigger asChild>
        <Button variant="ghost" size="sm" data-testid={`button-food-${booking.id}`}>
          <UtensilsCrossed />
          <Badge className="bg-orange-500 text-white">{lines.length}</Badge>
        </Button>
      </PopoverTrigger>
      <PopoverContent className="w-80">
        <div className="mb-2 flex items-center justify-between">
          <span className="font-semibold">Food Orders</span>
          <span className="text-xs text-muted-foreground">
            {lines.length} {lines.length === 1 ? "item" : "items"}
          </span>
        </div>
        <FoodLines booking={booking} onDeleteFood={onDeleteFood} />
        <div className="mt-2 flex justify-between border-t pt-2 font-semibold">
          <span>Total Food</span>
          <span>{rupees(total)}</span>
        </div>
      </PopoverContent>
    </Popover>
  );
}

export function FoodLines({
  booking,
  onDeleteFood,
  compact = false,
}: {
  booking: Booking;
  onDeleteFood?: (id: string, position: number) => void;
  compact?: boolean;
}) {
  return (
    <ul className="space-y-1">
      {(booking.foodOrders ?? []).map((line, position) => (
        <li
          key={position}
          data-testid={`food-item-${booking.id}-${position}`}
          className="flex items-center justify-between gap-2 text-sm"
        >
          <span>
            {compact
              ? `${line.foodName} x${quantityOf(line.quantity)}`
              : `${line.foodName} ₹${line.price} x ${quantityOf(line.quantity)}`}
          </span>
          <span className="ml-auto">{rupees(lineTotal(line))}</span>
          {onDeleteFood && (
            <Button
              variant="ghost"
              size="icon"
              aria-label={`Remove ${line.foodName}`}
              data-testid={`button-delete-food-${booking.id}-${position}`}
              onClick={() => onDeleteFood(booking.id, position)}
            >
              <Trash2 className="text-destructive" />
            </Button>
          )}
        </li>
      ))}
    </ul>
  );
}
