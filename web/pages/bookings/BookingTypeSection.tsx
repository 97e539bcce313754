import { memo } from "react";
import { Label } from "@/ui/label";
import { RadioGroup, RadioGroupItem } from "@/ui/radio-group";
import type { BookingKind } from "./AddBookingDialogModel";
import type { BookingMode } from "./AddBookingDialogRequest";

/** Walk-in or upcoming, and (unless the category prices by head) group or individual. */
export const BookingTypeSection = memo(function BookingTypeSection({
  kind,
  onKindChange,
  showMode,
  mode,
  onModeChange,
}: {
  kind: BookingKind;
  onKindChange: (kind: BookingKind) => void;
  showMode: boolean;
  mode: BookingMode;
  onModeChange: (mode: BookingMode) => void;
}) {
  return (
    <>
      <div className="space-y-2">
        <Label>Booking Type</Label>
        <RadioGroup
          value={kind}
          onValueChange={(value) => onKindChange(value as BookingKind)}
          className="flex gap-4"
        >
          <label className="flex items-center gap-2">
            <RadioGroupItem value="walk-in" data-testid="radio-walk-in" />
            Walk-in (Start Now)
          </label>
          <label className="flex items-center gap-2">
            <RadioGroupItem value="upcoming" data-testid="radio-upcoming" />
            Upcoming Booking
          </label>
        </RadioGroup>
      </div>

      {showMode && (
        <div className="space-y-2">
          <Label>Customer Mode</Label>
          <RadioGroup
            value={mode}
            onValueChange={(value) => onModeChange(value as BookingMode)}
            className="flex gap-4"
          >
            <label className="flex items-center gap-2">
              <RadioGroupItem value="individual" data-testid="radio-mode-individual" />
              Individual
            </label>
            <label className="flex items-center gap-2">
              <RadioGroupItem value="group" data-testid="radio-mode-group" />
              Group
            </label>
          </RadioGroup>
          <p className="text-xs text-muted-foreground">
            {mode === "group"
              ? "Enter the real customer name. Blank group seats use the group lead's real name; bookings remain one explicit group."
              : "Enter each customer separately. For upcoming bookings, only the first row is required."}
          </p>
        </div>
      )}
    </>
  );
});
