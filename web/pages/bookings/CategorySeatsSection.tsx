import { Checkbox } from "@/ui/checkbox";
import { Label } from "@/ui/label";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/ui/select";
import { memo } from "react";
import type { SeatGroup } from "./AddBookingDialogModel";

/**
 * The device category, its offered seats and, in group mode, the owner seat.
 * It renders again only when its properties change, not on each key typed
 * into the customer details below it.
 */
export const CategorySeatsSection = memo(function CategorySeatsSection({
  showCategory,
  offered,
  category,
  onCategoryChange,
  offeredSeats,
  seats,
  owner,
  onToggleSeat,
  showOwner,
  onOwnerChange,
}: {
  showCategory: boolean;
  offered: readonly SeatGroup[];
  category: string;
  onCategoryChange: (category: string) => void;
  offeredSeats: readonly number[];
  /** The chosen seats. */
  seats: readonly number[];
  /** The group's owner seat, if chosen. */
  owner: number | null;
  onToggleSeat: (seat: number) => void;
  showOwner: boolean;
  onOwnerChange: (seat: number) => void;
}) {
  const seatCount = seats.length;
  return (
    <>
      {showCategory && (
        <div className="space-y-2">
          <Label>Device Category</Label>
          <Select value={category} onValueChange={onCategoryChange}>
            <SelectTrigger data-testid="select-category">
              <SelectValue placeholder="Select category" />
            </SelectTrigger>
            <SelectContent>
              {offered.length === 0 ? (
                <SelectItem value="__none__" disabled data-testid="option-no-seats">
                  No seats available for this time slot
                </SelectItem>
              ) : (
                offered.map((g) => (
                  <SelectItem
                    key={g.category}
                    value={g.category}
                    data-testid={`option-${g.category.toLowerCase()}`}
                  >
                    {g.category} ({g.seats.length} available)
                  </SelectItem>
                ))
              )}
            </SelectContent>
          </Select>
        </div>
      )}

      {category !== "" && offeredSeats.length > 0 && (
        <div className="space-y-2">
          <Label>Select Devices ({seatCount} selected)</Label>
          <div className="grid grid-cols-4 gap-2">
            {offeredSeats.map((seat) => (
              <label key={seat} className="flex items-center gap-2 text-sm">
                <Checkbox
                  data-testid={`checkbox-seat-${seat}`}
                  checked={seats.includes(seat)}
                  onCheckedChange={() => onToggleSeat(seat)}
                />
                {category}-{seat}
              </label>
            ))}
          </div>
        </div>
      )}

      {showOwner && seatCount > 0 && (
        <div className="space-y-2">
          <Label>Group owner PC</Label>
          <Select
            value={owner === null ? "" : String(owner)}
            onValueChange={(value) => onOwnerChange(Number(value))}
          >
            <SelectTrigger data-testid="select-group-owner">
              <SelectValue placeholder="Choose owner PC" />
            </SelectTrigger>
            <SelectContent>
              {seats.map((seat) => (
                <SelectItem key={seat} value={String(seat)}>
                  {category}-{seat}
                </SelectItem>
              ))}
            </SelectContent>
          </Select>
          <p className="text-xs text-muted-foreground">
            Enter the real customer name and phone on the owner PC tab. Other PCs are named
            automatically.
          </p>
        </div>
      )}
    </>
  );
});
