import { Checkbox } from "@/ui/checkbox";
import { Label } from "@/ui/label";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/ui/select";
import type { SeatGroup, SeatSelection } from "./AddBookingDialogModel";

/** The device category, its offered seats and, in group mode, the owner seat. */
export function CategorySeatsSection({
  showCategory,
  offered,
  category,
  onCategoryChange,
  offeredSeats,
  selection,
  onToggleSeat,
  showOwner,
  onOwnerChange,
}: {
  showCategory: boolean;
  offered: readonly SeatGroup[];
  category: string;
  onCategoryChange: (category: string) => void;
  offeredSeats: readonly number[];
  selection: SeatSelection;
  onToggleSeat: (seat: number) => void;
  showOwner: boolean;
  onOwnerChange: (seat: number) => void;
}) {
  const seatCount = selection.seats.length;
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
                  checked={selection.seats.includes(seat)}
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
            value={selection.owner === null ? "" : String(selection.owner)}
            onValueChange={(value) => onOwnerChange(Number(value))}
          >
            <SelectTrigger data-testid="select-group-owner">
              <SelectValue placeholder="Choose owner PC" />
            </SelectTrigger>
            <SelectContent>
              {selection.seats.map((seat) => (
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
}
