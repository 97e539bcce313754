import { format } from "date-fns";
import { getTime } from "@/app/clock/serverClock";
import { Button } from "@/ui/button";
import { Calendar } from "@/ui/calendar";
import { Label } from "@/ui/label";
import { Popover, PopoverContent, PopoverTrigger } from "@/ui/popover";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/ui/select";
import type { SlotFilter, SlotListMode, TimeSlot } from "./addBookingSlots";
import { DurationControls } from "./DurationControls";
import { TwelveHourPicker } from "./TwelveHourPicker";

const CUSTOM_SLOT = "__custom__";

export interface CustomSlotEditor {
  open: boolean;
  start: string;
  end: string;
  onOpenChange: (open: boolean) => void;
  onStartChange: (value: string) => void;
  onEndChange: (value: string) => void;
  onApply: () => void;
}

/** An upcoming booking's length, date and time slot, with the custom-slot editor. */
export function DateSlotSection({
  duration,
  onDurationChange,
  label,
  date,
  onDateChange,
  datePickerOpen,
  onDatePickerOpenChange,
  slot,
  onSlotChange,
  slots,
  slotMode,
  onSlotModeChange,
  slotFilter,
  onSlotFilterChange,
  custom,
}: {
  duration: number;
  onDurationChange: (minutes: number) => void;
  label: string;
  date: Date | null;
  onDateChange: (date: Date | null) => void;
  datePickerOpen: boolean;
  onDatePickerOpenChange: (open: boolean) => void;
  slot: string;
  onSlotChange: (slot: string) => void;
  slots: readonly TimeSlot[];
  slotMode: SlotListMode;
  onSlotModeChange: (mode: SlotListMode) => void;
  slotFilter: SlotFilter;
  onSlotFilterChange: (filter: SlotFilter) => void;
  custom: CustomSlotEditor;
}) {
  const customValid = custom.start !== "" && custom.end !== "" && custom.start < custom.end;
  return (
    <>
      <DurationControls minutes={duration} onChange={onDurationChange} required />
      <div className="space-y-2">
        <Label>Date *</Label>
        <Popover open={datePickerOpen} onOpenChange={onDatePickerOpenChange}>
          <PopoverTrigger asChild>
            <Button
              variant="outline"
              data-testid="button-select-date"
              className="w-full justify-start"
            >
              {date ? format(date, "MMMM d, yyyy") : "Pick a date"}
            </Button>
          </PopoverTrigger>
          <PopoverContent className="w-auto p-0">
            <Calendar
              mode="single"
              selected={date ?? undefined}
              onSelect={(day) => {
                onDateChange(day ?? null);
                onDatePickerOpenChange(false);
              }}
              disabled={(day) => {
                const today = getTime();
                today.setHours(0, 0, 0, 0);
                return day < today;
              }}
            />
          </PopoverContent>
        </Popover>
      </div>
      <div className="space-y-2">
        <Label>Time Slot *</Label>
        <div className="flex flex-wrap gap-2">
          <Button
            type="button"
            size="sm"
            variant={slotMode === "five-minute" ? "default" : "outline"}
            data-testid="tab-five-minute-slots"
            onClick={() => onSlotModeChange("five-minute")}
          >
            5-Minute Slots
          </Button>
          <Button
            type="button"
            size="sm"
            variant={slotMode === "current-time" ? "default" : "outline"}
            data-testid="tab-current-time-slots"
            onClick={() => onSlotModeChange("current-time")}
          >
            Current Time
          </Button>
          {(["all", "am", "pm"] as const).map((f) => (
            <Button
              key={f}
              type="button"
              size="sm"
              variant={slotFilter === f ? "secondary" : "ghost"}
              data-testid={`button-filter-${f}`}
              onClick={() => onSlotFilterChange(f)}
            >
              {f === "all" ? "All Day" : f.toUpperCase()}
            </Button>
          ))}
        </div>
        <Select
          value={custom.open ? CUSTOM_SLOT : slot}
          onValueChange={(value) => {
            if (value === CUSTOM_SLOT) {
              custom.onOpenChange(true);
              onSlotChange("");
            } else {
              custom.onOpenChange(false);
              onSlotChange(value);
            }
          }}
        >
          <SelectTrigger data-testid="select-time-slot">
            <SelectValue placeholder={`Select ${label} time slot`} />
          </SelectTrigger>
          <SelectContent>
            <SelectItem value={CUSTOM_SLOT} data-testid="option-timeslot-custom">
              Custom time slot…
            </SelectItem>
            {slot !== "" && !slots.some((s) => s.value === slot) && (
              <SelectItem value={slot}>{slot}</SelectItem>
            )}
            {slots.map((s) => (
              <SelectItem key={s.value} value={s.value} data-testid={`option-timeslot-${s.value}`}>
                {s.label}
              </SelectItem>
            ))}
          </SelectContent>
        </Select>
        {custom.open && (
          <div className="flex flex-wrap items-end gap-3 rounded-md border p-3">
            <TwelveHourPicker label="Start" value={custom.start} onChange={custom.onStartChange} />
            <TwelveHourPicker label="End" value={custom.end} onChange={custom.onEndChange} />
            <Button
              type="button"
              data-testid="button-apply-custom-time"
              disabled={!customValid}
              onClick={custom.onApply}
            >
              Apply
            </Button>
          </div>
        )}
      </div>
    </>
  );
}
