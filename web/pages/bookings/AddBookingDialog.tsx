// "Add New Booking": a walk-in that starts now or an upcoming booking for a
// date and slot, over one or more seats of one category, priced from the
// category's regular or happy-hour tiers. It writes nothing: it hands the
// dashboard one request per seat. The form outlives the dialog's closing
// and is reset only by a confirmation.

import { useQuery } from "@tanstack/react-query";
import { format } from "date-fns";
import { Minus, Plus } from "lucide-react";
import { useEffect, useMemo, useState } from "react";
import { getTime } from "@/app/clock/serverClock";
import { apiRequest } from "@/data/apiRequest";
import { isDesktopShell } from "@/data/desktopShell";
import { queryKeys } from "@/data/queryKeys";
import type {
  Booking,
  BookingTypeTag,
  HappyHoursConfig,
  HappyHoursPricing,
  PricingConfig,
} from "@/data/records";
import { storage } from "@/data/storage";
import { formatDurationLabel } from "@/shared/durationLabels";
import { Badge } from "@/ui/badge";
import { Button } from "@/ui/button";
import { Calendar } from "@/ui/calendar";
import { Card, CardContent } from "@/ui/card";
import { Checkbox } from "@/ui/checkbox";
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "@/ui/dialog";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";
import { Popover, PopoverContent, PopoverTrigger } from "@/ui/popover";
import { RadioGroup, RadioGroupItem } from "@/ui/radio-group";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/ui/select";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "@/ui/tabs";
import { toast } from "@/ui/toast-store";
import {
  buildRequests,
  detailsComplete,
  emptySelection,
  isPersonPricedName,
  memberNumber,
  overlappingBooking,
  phoneDigits,
  phoneWhileTyping,
  requiredSeats,
  slotStartOn,
  switchMode,
  timeSlots,
  toggleSeat,
  upcomingOfferedSeats,
  type BookingKind,
  type SeatGroup,
  type SeatSelection,
  type SlotFilter,
  type SlotListMode,
} from "./AddBookingDialogModel";
import type { AddBookingRequest, BookingMode } from "./AddBookingDialogRequest";
import { findPriceTier, isPersonPricedList } from "./findPriceTier";
import {
  anyWindowHolds,
  autoHappyHourChoice,
  enabledWindowsOf,
  minutesOfDay,
} from "./happyHourWindow";
import {
  discountPercent,
  freeTimeLabel,
  manualFreeHoursText,
  priceSummary,
  seatPrice,
} from "./priceCalculation";

export interface AddBookingDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  onConfirm: (request: AddBookingRequest) => void;
  availableSeats: SeatGroup[];
  configuredSeats?: SeatGroup[];
}

const CUSTOM_SLOT = "__custom__";

interface PromotionOffer {
  description?: string;
}

interface PromotionAnswer {
  discount?: PromotionOffer | null;
  bonus?: PromotionOffer | null;
}

function persons(n: number): string {
  return n === 1 ? "person" : "persons";
}

async function happyHoursActiveNow(category: string): Promise<boolean> {
  if (isDesktopShell()) return storage.isHappyHoursActive(category);
  const answer = (await apiRequest(
    "GET",
    `/api/happy-hours-active/${encodeURIComponent(category)}`,
  )) as { active?: boolean } | null;
  if (!answer) throw new Error("Failed to check happy hours status");
  return answer.active === true;
}

async function happyHoursActiveAt(category: string, start: string): Promise<boolean> {
  if (isDesktopShell()) {
    const [hours = "0", minutes = "0"] = start.split(":");
    const at = getTime();
    at.setHours(Number(hours), Number(minutes), 0, 0);
    return storage.isHappyHoursActiveForTime(at, category);
  }
  const answer = (await apiRequest(
    "GET",
    `/api/happy-hours-active-for-time/${encodeURIComponent(category)}?timeSlot=${encodeURIComponent(start)}`,
  )) as { active?: boolean } | null;
  if (!answer) throw new Error("Failed to check happy hours status for time slot");
  return answer.active === true;
}

async function checkPromotions(
  category: string,
  label: string,
  personCount: number,
): Promise<PromotionAnswer> {
  const query = new URLSearchParams({
    category,
    duration: label,
    personCount: String(personCount),
  });
  const answer = await apiRequest("GET", `/api/bookings/check-promotions?${query.toString()}`);
  if (!answer) throw new Error("Failed to check promotions");
  return answer as PromotionAnswer;
}

/** Group id and code; outside the desktop host the group is also recorded. */
async function groupIdentity(code: string, category: string, bookingType: BookingTypeTag[]) {
  if (isDesktopShell()) return { groupId: code, groupCode: code };
  try {
    const group = (await apiRequest("POST", "/api/session-groups", {
      groupName: code,
      category,
      bookingType,
    })) as { id?: string; groupCode?: string } | null;
    if (group?.id && group.groupCode) return { groupId: group.id, groupCode: group.groupCode };
    throw new Error("no group record");
  } catch (error) {
    console.error("Failed to create session group:", error);
    return { groupId: code, groupCode: code };
  }
}

/** A 12-hour picker that stores 24-hour "HH:MM"; shows 9:00 AM while empty. */
function TwelveHourPicker({
  label,
  value,
  onChange,
}: {
  label: string;
  value: string;
  onChange: (value: string) => void;
}) {
  const [h24, m] = (value || "09:00").split(":").map(Number) as [number, number];
  const hour12 = h24 % 12 === 0 ? 12 : h24 % 12;
  const pm = h24 >= 12;
  const set = (hour: number, minute: number, isPm: boolean) => {
    const hours = (hour % 12) + (isPm ? 12 : 0);
    onChange(`${String(hours).padStart(2, "0")}:${String(minute).padStart(2, "0")}`);
  };
  const selectClass = "h-9 rounded-md border border-input bg-background px-2 text-sm";
  return (
    <div className="space-y-1">
      <Label>{label}</Label>
      <div className="flex gap-1">
        <select
          aria-label={`${label} hour`}
          className={selectClass}
          value={hour12}
          onChange={(e) => set(Number(e.target.value), m, pm)}
        >
          {Array.from({ length: 12 }, (_, i) => i + 1).map((h) => (
            <option key={h} value={h}>
              {h}
            </option>
          ))}
        </select>
        <select
          aria-label={`${label} minute`}
          className={selectClass}
          value={m}
          onChange={(e) => set(hour12, Number(e.target.value), pm)}
        >
          {Array.from({ length: 60 }, (_, i) => i).map((minute) => (
            <option key={minute} value={minute}>
              {String(minute).padStart(2, "0")}
            </option>
          ))}
        </select>
        <select
          aria-label={`${label} AM or PM`}
          className={selectClass}
          value={pm ? "PM" : "AM"}
          onChange={(e) => set(hour12, m, e.target.value === "PM")}
        >
          <option value="AM">AM</option>
          <option value="PM">PM</option>
        </select>
      </div>
    </div>
  );
}

function DurationControls({
  minutes,
  onChange,
  required,
}: {
  minutes: number;
  onChange: (minutes: number) => void;
  required?: boolean;
}) {
  const hours = Math.floor(minutes / 60);
  const rest = minutes % 60;
  return (
    <div className="space-y-2">
      <Label>Duration{required ? " *" : ""}</Label>
      <div className="flex items-center gap-2">
        <Button
          type="button"
          variant="outline"
          size="icon"
          data-testid="button-decrease-duration"
          disabled={minutes <= 30}
          onClick={() => onChange(Math.max(30, minutes - 30))}
        >
          <Minus className="h-4 w-4" />
        </Button>
        <Input
          type="number"
          min={0}
          className="w-20"
          data-testid="input-hours"
          value={hours}
          onChange={(e) => {
            const value = Number.parseInt(e.target.value, 10);
            onChange((Number.isFinite(value) && value > 0 ? value : 0) * 60 + rest);
          }}
        />
        <span>hr</span>
        <Input
          type="number"
          min={0}
          step={30}
          className="w-20"
          data-testid="input-minutes"
          value={rest}
          onChange={(e) => {
            const value = Number.parseInt(e.target.value, 10);
            onChange(hours * 60 + (Number.isFinite(value) && value >= 30 ? 30 : 0));
          }}
        />
        <span>min</span>
        <Button
          type="button"
          variant="outline"
          size="icon"
          data-testid="button-increase-duration"
          onClick={() => onChange(minutes + 30)}
        >
          <Plus className="h-4 w-4" />
        </Button>
      </div>
    </div>
  );
}

export function AddBookingDialog({
  open,
  onOpenChange,
  onConfirm,
  availableSeats,
  configuredSeats = availableSeats,
}: AddBookingDialogProps) {
  const [kind, setKind] = useState<BookingKind>("walk-in");
  const [mode, setMode] = useState<BookingMode>("group");
  const [category, setCategory] = useState("");
  const [selection, setSelection] = useState<SeatSelection>(emptySelection);
  const [focusedPhone, setFocusedPhone] = useState<number | null>(null);
  const [duration, setDuration] = useState(30);
  const [personCount, setPersonCount] = useState(1);
  const [date, setDate] = useState<Date | null>(null);
  const [slot, setSlot] = useState("");
  const [slotMode, setSlotMode] = useState<SlotListMode>("five-minute");
  const [slotFilter, setSlotFilter] = useState<SlotFilter>("all");
  const [customOpen, setCustomOpen] = useState(false);
  const [customStart, setCustomStart] = useState("");
  const [customEnd, setCustomEnd] = useState("");
  const [useHappyPrice, setUseHappyPrice] = useState(false);
  const [usePromoDiscount, setUsePromoDiscount] = useState(false);
  const [usePromoBonus, setUsePromoBonus] = useState(false);
  const [discountText, setDiscountText] = useState("");
  const [freeHours, setFreeHours] = useState("");
  const [freeMinutes, setFreeMinutes] = useState("");
  const [addonsOpen, setAddonsOpen] = useState(false);
  const [datePickerOpen, setDatePickerOpen] = useState(false);

  const label = formatDurationLabel(duration);
  const slotStartText = slot.split("-")[0] ?? "";

  const regularRows = useQuery<PricingConfig[]>({ queryKey: queryKeys.pricingConfig }).data;
  const windows = useQuery<HappyHoursConfig[]>({ queryKey: queryKeys.happyHoursConfig }).data;
  const happyRows = useQuery<HappyHoursPricing[]>({
    queryKey: queryKeys.happyHoursPricing,
  }).data;
  const bookings = useQuery<Booking[]>({ queryKey: queryKeys.apiBookings, enabled: open }).data;

  const activeNow = useQuery({
    queryKey: queryKeys.happyHoursActive(category),
    queryFn: () => happyHoursActiveNow(category),
    enabled: category !== "" && kind === "walk-in",
  });
  const activeAtSlot = useQuery({
    queryKey: queryKeys.happyHoursActiveForTime(category, slot),
    queryFn: () => happyHoursActiveAt(category, slotStartText),
    enabled: category !== "" && slot !== "" && kind === "upcoming",
  });

  const categoryRegular = useMemo(
    () => (Array.isArray(regularRows) ? regularRows : []).filter((r) => r.category === category),
    [regularRows, category],
  );
  const categoryHappy = useMemo(
    () => (Array.isArray(happyRows) ? happyRows : []).filter((r) => r.category === category),
    [happyRows, category],
  );
  const categoryWindows = enabledWindowsOf(Array.isArray(windows) ? windows : [], category);

  const personPriced =
    category !== "" &&
    (isPersonPricedName(category) ||
      isPersonPricedList(categoryRegular) ||
      isPersonPricedList(categoryHappy));
  const effectiveMode: BookingMode = personPriced ? "individual" : mode;

  const happyActive = (() => {
    if (category === "") return false;
    if (kind === "walk-in") {
      const answer = activeNow.data === true;
      if (categoryWindows.length === 0) return answer;
      return answer || anyWindowHolds(categoryWindows, minutesOfDay(getTime()));
    }
    const start = slotStartOn(date ?? getTime(), slotStartText);
    return (
      activeAtSlot.data === true ||
      (start !== null && anyWindowHolds(categoryWindows, minutesOfDay(start)))
    );
  })();

  const regularTier = findPriceTier(categoryRegular, label, personCount);
  const happyTier = findPriceTier(categoryHappy, label, personCount);
  const tier = useHappyPrice ? happyTier : regularTier;
  const hasHappyTier = happyTier !== null;

  useEffect(() => {
    setUseHappyPrice((current) => autoHappyHourChoice(happyActive, hasHappyTier, current));
  }, [happyActive, hasHappyTier, personCount, label, category]);

  const promotions = useQuery({
    queryKey: queryKeys.checkPromotions(category, label, personCount),
    queryFn: () => checkPromotions(category, label, personCount),
    enabled: category !== "" && !useHappyPrice,
  });
  const discountOffer = promotions.data?.discount ?? null;
  const bonusOffer = promotions.data?.bonus ?? null;

  // Seats offered: free now for a walk-in; free over the chosen span for an upcoming booking.
  const upcomingStart = kind === "upcoming" ? slotStartOn(date, slotStartText) : null;
  const upcomingReady = kind === "upcoming" && date !== null && slot !== "" && duration > 0;
  const offered: SeatGroup[] = useMemo(() => {
    if (kind === "walk-in") return availableSeats;
    if (!upcomingReady) return [];
    return upcomingOfferedSeats(configuredSeats, bookings ?? [], upcomingStart, duration);
  }, [kind, availableSeats, configuredSeats, bookings, upcomingReady, upcomingStart, duration]);
  const offeredSeats = offered.find((g) => g.category === category)?.seats ?? [];
  const offeredKey = offeredSeats.join(",");

  useEffect(() => {
    if (kind !== "upcoming") return;
    const still = new Set(offeredKey === "" ? [] : offeredKey.split(",").map(Number));
    setSelection((current) => {
      const gone = current.seats.filter((s) => !still.has(s));
      return gone.reduce((s, seat) => toggleSeat(s, seat, effectiveMode), current);
    });
  }, [offeredKey, kind, effectiveMode]);

  const slots = useMemo(
    () => timeSlots(date, getTime(), duration, slotMode, slotFilter),
    [date, duration, slotMode, slotFilter],
  );

  const discount = discountPercent(discountText);
  const promotionAccepted = usePromoDiscount || usePromoBonus;
  const freeLabel = freeTimeLabel(freeHours, freeMinutes);
  const required = requiredSeats(selection, effectiveMode, kind);
  const seatCount = selection.seats.length;

  const canConfirm =
    category !== "" &&
    seatCount > 0 &&
    !(kind === "upcoming" && (date === null || slot === "")) &&
    !(seatCount > 1 && effectiveMode === "group" && !selection.groupCode) &&
    detailsComplete(selection, effectiveMode, kind) &&
    tier !== null;

  const chooseCategory = (value: string) => {
    setCategory(value);
    setSelection(emptySelection);
    setPersonCount(1);
    setUseHappyPrice(false);
    setMode(isPersonPricedName(value) ? "individual" : "group");
  };

  const changeMode = (value: BookingMode) => {
    setMode(value);
    setSelection((current) => switchMode(current, value));
  };

  const resetForm = () => {
    setCategory("");
    setSelection(emptySelection);
    setDuration(30);
    setPersonCount(1);
    setKind("walk-in");
    setMode("group");
    setDate(null);
    setSlot("");
    setUseHappyPrice(false);
    setUsePromoDiscount(false);
    setUsePromoBonus(false);
    setDiscountText("");
    setFreeHours("");
    setFreeMinutes("");
    setAddonsOpen(false);
  };

  const confirm = async () => {
    const start =
      kind === "upcoming" && date && slot
        ? (slotStartOn(date, slotStartText) ?? getTime())
        : getTime();
    const end = new Date(start.getTime() + duration * 60_000);
    for (const seat of selection.seats) {
      const hit = overlappingBooking(bookings ?? [], category, seat, start, end);
      if (hit) {
        const at = new Date(hit.startTime).toLocaleTimeString(undefined, {
          hour: "numeric",
          minute: "2-digit",
        });
        toast({
          title: "Seat unavailable",
          description: `${category}-${seat} has an overlapping booking at ${at}. This group booking cannot be created.`,
          variant: "destructive",
        });
        return;
      }
    }
    if (!canConfirm || !tier) return;
    if (kind === "upcoming" && selection.seats.some((s) => !offeredSeats.includes(s))) return;

    const bookingType: BookingTypeTag[] = [kind];
    if (useHappyPrice) bookingType.push("happy-hours");
    const grouped = effectiveMode === "group" && seatCount > 1;
    let chosen = selection;
    if (grouped) {
      const identity = await groupIdentity(selection.groupCode, category, bookingType);
      chosen = { ...selection, groupCode: identity.groupCode };
      const requests = buildRequests(chosen, sharedValues(bookingType));
      for (const request of requests) onConfirm({ ...request, groupId: identity.groupId });
    } else {
      for (const request of buildRequests(chosen, sharedValues(bookingType))) onConfirm(request);
    }
    resetForm();
    onOpenChange(false);
  };

  function sharedValues(bookingType: BookingTypeTag[]) {
    const rowsInUse = useHappyPrice ? categoryHappy : categoryRegular;
    return {
      category,
      durationLabel: label,
      price: String(seatPrice(tier?.price ?? 0, discountText)),
      personCount: isPersonPricedList(rowsInUse) ? personCount : 1,
      bookingType,
      ...(kind === "upcoming" && date ? { bookingDate: date, timeSlot: slot } : {}),
      mode: effectiveMode,
      usePromotionalDiscount: usePromoDiscount,
      usePromotionalBonus: usePromoBonus,
      ...(discountText.trim() === ""
        ? {}
        : { manualDiscountPercentage: Math.trunc(Number(discountText) || 0) }),
      ...(manualFreeHoursText(freeHours, freeMinutes) === undefined
        ? {}
        : { manualFreeHours: manualFreeHoursText(freeHours, freeMinutes) }),
    };
  }

  const summary = tier ? priceSummary(tier.price, discountText, seatCount) : null;
  const showCategory = kind === "walk-in" || upcomingReady;
  const rowsInUse = useHappyPrice ? categoryHappy : categoryRegular;

  const setDiscount = (value: string) => {
    if (value !== "" && !(Number(value) >= 0 && Number(value) <= 100)) return;
    setDiscountText(value);
    if (value !== "") {
      setFreeHours("");
      setFreeMinutes("");
      setUsePromoDiscount(false);
      setUsePromoBonus(false);
    }
  };
  const setFree = (which: "h" | "m", value: string) => {
    if (which === "h") setFreeHours(value);
    else setFreeMinutes(value);
    if (value !== "") {
      setDiscountText("");
      setUsePromoDiscount(false);
      setUsePromoBonus(false);
    }
  };

  const customValid = customStart !== "" && customEnd !== "" && customStart < customEnd;
  const applyCustom = () => {
    if (!customValid) return;
    const toMinutes = (t: string) => {
      const [h = "0", m = "0"] = t.split(":");
      return Number(h) * 60 + Number(m);
    };
    setSlot(`${customStart}-${customEnd}`);
    setDuration(toMinutes(customEnd) - toMinutes(customStart));
    setCustomOpen(false);
  };

  const happyBox = (testId: string) => (
    <div className="flex items-start gap-2 rounded-md border border-chart-4/40 p-3">
      <Checkbox
        id={testId}
        data-testid={testId}
        checked={useHappyPrice}
        onCheckedChange={(checked) => setUseHappyPrice(checked === true)}
      />
      <div>
        <Label htmlFor={testId}>Use Happy Hours Pricing</Label>
        <p className="text-sm text-muted-foreground">
          This time slot falls within Happy Hours! Get special pricing.
        </p>
      </div>
    </div>
  );

  const noPricingLine =
    category !== "" && !tier && !personPriced ? (
      <p className="text-sm text-destructive" data-testid="text-no-pricing">
        No pricing configured for {label}
      </p>
    ) : null;

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent
        className="max-h-[90vh] max-w-2xl overflow-y-auto"
        data-testid="dialog-add-booking"
      >
        <DialogHeader>
          <DialogTitle>Add New Booking</DialogTitle>
          <DialogDescription>
            Select multiple seats for the same customer and time slot.
          </DialogDescription>
        </DialogHeader>

        <div className="space-y-4">
          <div className="space-y-2">
            <Label>Booking Type</Label>
            <RadioGroup
              value={kind}
              onValueChange={(value) => setKind(value as BookingKind)}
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

          {!personPriced && (
            <div className="space-y-2">
              <Label>Customer Mode</Label>
              <RadioGroup
                value={mode}
                onValueChange={(value) => changeMode(value as BookingMode)}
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

          {kind === "upcoming" && (
            <>
              <DurationControls minutes={duration} onChange={setDuration} required />
              <div className="space-y-2">
                <Label>Date *</Label>
                <Popover open={datePickerOpen} onOpenChange={setDatePickerOpen}>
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
                        setDate(day ?? null);
                        setDatePickerOpen(false);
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
                    onClick={() => {
                      setSlotMode("five-minute");
                      setSlot("");
                    }}
                  >
                    5-Minute Slots
                  </Button>
                  <Button
                    type="button"
                    size="sm"
                    variant={slotMode === "current-time" ? "default" : "outline"}
                    data-testid="tab-current-time-slots"
                    onClick={() => {
                      setSlotMode("current-time");
                      setSlot("");
                    }}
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
                      onClick={() => setSlotFilter(f)}
                    >
                      {f === "all" ? "All Day" : f.toUpperCase()}
                    </Button>
                  ))}
                </div>
                <Select
                  value={customOpen ? CUSTOM_SLOT : slot}
                  onValueChange={(value) => {
                    if (value === CUSTOM_SLOT) {
                      setCustomOpen(true);
                      setSlot("");
                    } else {
                      setCustomOpen(false);
                      setSlot(value);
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
                      <SelectItem
                        key={s.value}
                        value={s.value}
                        data-testid={`option-timeslot-${s.value}`}
                      >
                        {s.label}
                      </SelectItem>
                    ))}
                  </SelectContent>
                </Select>
                {customOpen && (
                  <div className="flex flex-wrap items-end gap-3 rounded-md border p-3">
                    <TwelveHourPicker label="Start" value={customStart} onChange={setCustomStart} />
                    <TwelveHourPicker label="End" value={customEnd} onChange={setCustomEnd} />
                    <Button
                      type="button"
                      data-testid="button-apply-custom-time"
                      disabled={!customValid}
                      onClick={applyCustom}
                    >
                      Apply
                    </Button>
                  </div>
                )}
              </div>
              {category !== "" &&
                activeAtSlot.data === true &&
                categoryHappy.length > 0 &&
                happyBox("checkbox-use-happy-hours-pricing")}
            </>
          )}

          {showCategory && (
            <div className="space-y-2">
              <Label>Device Category</Label>
              <Select value={category} onValueChange={chooseCategory}>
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
                      onCheckedChange={() =>
                        setSelection((current) => toggleSeat(current, seat, effectiveMode))
                      }
                    />
                    {category}-{seat}
                  </label>
                ))}
              </div>
            </div>
          )}

          {effectiveMode === "group" && seatCount > 0 && (
            <div className="space-y-2">
              <Label>Group owner PC</Label>
              <Select
                value={selection.owner === null ? "" : String(selection.owner)}
                onValueChange={(value) =>
                  setSelection((current) => {
                    const owner = Number(value);
                    const details = { ...current.details };
                    details[owner] = { name: "", phone: details[owner]?.phone ?? "" };
                    return { ...current, owner, details };
                  })
                }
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

          {seatCount > 0 && (
            <div className="space-y-2">
              <Label>
                {effectiveMode === "group"
                  ? "Group Members by Device"
                  : "Customer Details for Each Device"}
              </Label>
              <Tabs
                value={String(selection.activeTab ?? selection.seats[0])}
                onValueChange={(value) =>
                  setSelection((current) => ({ ...current, activeTab: Number(value) }))
                }
              >
                <TabsList className="flex-wrap">
                  {selection.seats.map((seat) => (
                    <TabsTrigger key={seat} value={String(seat)} data-testid={`tab-device-${seat}`}>
                      {category}-{seat}
                    </TabsTrigger>
                  ))}
                </TabsList>
                {selection.seats.map((seat) => {
                  const details = selection.details[seat] ?? { name: "", phone: "" };
                  const member = effectiveMode === "group" && seat !== selection.owner;
                  const nameRequired = required.names.includes(seat);
                  const phoneRequired = required.phone === seat;
                  const digits = details.phone;
                  const update = (patch: Partial<typeof details>) =>
                    setSelection((current) => ({
                      ...current,
                      details: {
                        ...current.details,
                        [seat]: { ...(current.details[seat] ?? { name: "", phone: "" }), ...patch },
                      },
                    }));
                  return (
                    <TabsContent key={seat} value={String(seat)} className="space-y-3">
                      <div className="space-y-1">
                        <Label>Customer Name{nameRequired ? " *" : ""}</Label>
                        <Input
                          data-testid={`input-customer-name-${seat}`}
                          placeholder={
                            member
                              ? details.name === ""
                                ? `Member ${memberNumber(selection, seat)}`
                                : "Auto-filled member name"
                              : "Enter customer name"
                          }
                          value={details.name}
                          onChange={(e) => update({ name: e.target.value })}
                        />
                      </div>
                      <div className="space-y-1">
                        <Label>WhatsApp Number{phoneRequired ? " *" : ""}</Label>
                        <Input
                          data-testid={`input-whatsapp-${seat}`}
                          placeholder="xxxxx xxxxx"
                          inputMode="numeric"
                          value={
                            focusedPhone === seat
                              ? phoneWhileTyping(digits)
                              : digits === ""
                                ? ""
                                : "xxxxx xxxxx"
                          }
                          onFocus={() => setFocusedPhone(seat)}
                          onBlur={() => setFocusedPhone(null)}
                          onChange={(e) => update({ phone: phoneDigits(e.target.value) })}
                        />
                        <p className="text-xs text-muted-foreground">{digits.length}/10</p>
                        {digits.length > 0 && digits.length < 10 && (
                          <p className="text-xs text-destructive">
                            Please enter all 10 digits ({10 - digits.length} more needed)
                          </p>
                        )}
                        {digits.length === 10 && (
                          <p className="text-xs text-chart-2">Valid Indian mobile number</p>
                        )}
                        {phoneRequired && digits === "" && effectiveMode === "group" && (
                          <p className="text-xs text-destructive">
                            Required for the selected group owner PC
                          </p>
                        )}
                      </div>
                    </TabsContent>
                  );
                })}
              </Tabs>
            </div>
          )}

          {personPriced && (
            <div className="space-y-2">
              <Label>Number of Persons</Label>
              <div className="flex items-center gap-3">
                <Button
                  type="button"
                  variant="outline"
                  size="icon"
                  data-testid="button-decrease-person"
                  disabled={personCount <= 1}
                  onClick={() => setPersonCount((n) => Math.max(1, n - 1))}
                >
                  <Minus className="h-4 w-4" />
                </Button>
                <span data-testid="text-person-count">
                  {personCount} {personCount === 1 ? "Person" : "Persons"}
                </span>
                <Button
                  type="button"
                  variant="outline"
                  size="icon"
                  data-testid="button-increase-person"
                  disabled={findPriceTier(rowsInUse, label, personCount + 1) === null}
                  onClick={() => setPersonCount((n) => n + 1)}
                >
                  <Plus className="h-4 w-4" />
                </Button>
              </div>
              {tier ? (
                <p className="text-sm">
                  {label} for {personCount} {persons(personCount)}: ₹{tier.price} (Total Price)
                </p>
              ) : (
                <p className="text-sm text-destructive">
                  No pricing configured for {label} with {personCount} {persons(personCount)}
                </p>
              )}
            </div>
          )}

          {kind === "walk-in" && category !== "" && (
            <div className="space-y-2">
              <DurationControls minutes={duration} onChange={setDuration} />
              {regularTier && !useHappyPrice && (
                <p className="font-medium" data-testid="text-price">
                  Price: ₹{regularTier.price}
                </p>
              )}
            </div>
          )}

          {kind === "walk-in" &&
            category !== "" &&
            happyActive &&
            hasHappyTier &&
            happyBox("checkbox-use-happy-hours-pricing-walk-in")}

          {category !== "" &&
            !useHappyPrice &&
            discountOffer &&
            !usePromoBonus &&
            freeLabel === "" && (
              <div className="rounded-md border p-3">
                <p className="font-medium">Discount Promotion Available!</p>
                <label className="flex items-center gap-2 text-sm">
                  <Checkbox
                    data-testid="checkbox-use-promotional-discount"
                    checked={usePromoDiscount}
                    onCheckedChange={(checked) => {
                      setUsePromoDiscount(checked === true);
                      if (checked === true) {
                        setUsePromoBonus(false);
                        setDiscountText("");
                        setFreeHours("");
                        setFreeMinutes("");
                      }
                    }}
                  />
                  {discountOffer.description} - Do you want to use it?
                </label>
                <p className="text-xs text-muted-foreground">
                  Note: Add-ons discount cannot be used with promotional discount
                </p>
              </div>
            )}
          {category !== "" &&
            !useHappyPrice &&
            bonusOffer &&
            !usePromoDiscount &&
            discount === 0 && (
              <div className="rounded-md border p-3">
                <p className="font-medium">Bonus Hours Promotion Available!</p>
                <label className="flex items-center gap-2 text-sm">
                  <Checkbox
                    data-testid="checkbox-use-promotional-bonus"
                    checked={usePromoBonus}
                    onCheckedChange={(checked) => {
                      setUsePromoBonus(checked === true);
                      if (checked === true) {
                        setUsePromoDiscount(false);
                        setDiscountText("");
                        setFreeHours("");
                        setFreeMinutes("");
                      }
                    }}
                  />
                  {bonusOffer.description} - Do you want to use it?
                </label>
                <p className="text-xs text-muted-foreground">
                  Note: Add-ons cannot be used with promotional bonus
                </p>
              </div>
            )}

          {category !== "" && !useHappyPrice && (
            <div className="space-y-2">
              <Button
                type="button"
                variant="outline"
                data-testid="button-toggle-addons"
                onClick={() => setAddonsOpen((o) => !o)}
              >
                Add-ons (Manual Discount/Free Hours)
                <Badge variant="secondary" className="ml-2">
                  {addonsOpen ? "Hide" : "Show"}
                </Badge>
              </Button>
              {addonsOpen && (
                <div className="space-y-3 rounded-md border p-3">
                  <div className="space-y-1">
                    <Label>Manual Discount (%)</Label>
                    <Input
                      type="number"
                      min={0}
                      max={100}
                      data-testid="input-manual-discount"
                      placeholder="Enter discount percentage"
                      disabled={promotionAccepted}
                      value={discountText}
                      onChange={(e) => setDiscount(e.target.value)}
                      onBlur={() => {
                        if (discountText === "") return;
                        const n = Number(discountText);
                        if (Number.isFinite(n))
                          setDiscountText(String(Math.min(100, Math.max(0, n))));
                      }}
                    />
                    <p className="text-xs text-muted-foreground">
                      {promotionAccepted
                        ? "Cannot use manual discount with promotional offers - Uncheck promotional option above to use this"
                        : "Enter percentage (0-100) for manual discount"}
                    </p>
                  </div>
                  <div className="space-y-1">
                    <Label>Manual Free Hours</Label>
                    <div className="flex items-center gap-2">
                      <div>
                        <Input
                          type="number"
                          min={0}
                          className="w-20"
                          data-testid="input-manual-free-hours-hr"
                          disabled={promotionAccepted}
                          value={freeHours}
                          onChange={(e) => setFree("h", e.target.value)}
                        />
                        <span className="text-xs">Hours</span>
                      </div>
                      :
                      <div>
                        <Input
                          type="number"
                          min={0}
                          max={59}
                          className="w-20"
                          data-testid="input-manual-free-hours-min"
                          disabled={promotionAccepted}
                          value={freeMinutes}
                          onChange={(e) => setFree("m", e.target.value)}
                        />
                        <span className="text-xs">Minutes</span>
                      </div>
                    </div>
                    <p className="text-xs text-muted-foreground">
                      {promotionAccepted
                        ? "Cannot use manual free hours with promotional offers - Uncheck promotional option above to use this"
                        : "Enter hours and minutes separately (e.g., 1 hr 30 min)"}
                    </p>
                  </div>
                </div>
              )}
            </div>
          )}

          {noPricingLine}

          {category !== "" && summary && (
            <Card data-testid="card-price-summary">
              <CardContent className="space-y-1 p-4 text-sm">
                <div className="flex justify-between">
                  <span>Original Price:</span>
                  <span data-testid="text-original-price">₹{summary.gross}</span>
                </div>
                {summary.discountAmount > 0 && (
                  <div className="flex justify-between text-chart-2">
                    <span>{discount}% Manual Discount</span>
                    <span data-testid="text-discount-amount">-₹{summary.discountAmount}</span>
                  </div>
                )}
                <div className="flex justify-between font-semibold">
                  <span>Total Amount:</span>
                  <span data-testid="text-total-amount">₹{summary.total}</span>
                </div>
                <p className="text-xs text-muted-foreground" data-testid="text-summary-duration">
                  for {label}
                  {freeLabel ? ` + ${freeLabel} free` : ""}
                  {useHappyPrice ? " (Happy Hours)" : ""}
                </p>
              </CardContent>
            </Card>
          )}

          {kind === "upcoming" && tier && discount === 0 && (
            <p className="font-medium" data-testid="text-price">
              Price: ₹{tier.price} for {label}
              {useHappyPrice ? " (Happy Hours)" : ""}
            </p>
          )}
        </div>

        <DialogFooter>
          <Button
            type="button"
            variant="outline"
            data-testid="button-cancel-booking"
            onClick={() => onOpenChange(false)}
          >
            Cancel
          </Button>
          <Button
            type="button"
            data-testid="button-confirm-booking"
            disabled={!canConfirm}
            onClick={() => void confirm()}
          >
            Add Booking{seatCount > 0 ? ` (${seatCount} devices)` : ""}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
