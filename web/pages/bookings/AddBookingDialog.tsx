// "Add New Booking": a walk-in that starts now or an upcoming booking for a
// date and slot, over one or more seats of one category, priced from the
// category's regular or happy-hour tiers. It writes nothing: it hands the
// dashboard one request per seat. The form outlives the dialog's closing
// and is reset only by a confirmation, so its state lives here, above the
// dialog's content; the sections beside this file only show it.

import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useEffect, useMemo, useState } from "react";
import { getTime } from "@/app/clock/serverClock";
import { queryKeys } from "@/data/queryKeys";
import type {
  Booking,
  BookingTypeTag,
  HappyHoursConfig,
  HappyHoursPricing,
  PricingConfig,
} from "@/data/records";
import { formatDurationLabel } from "@/shared/durationLabels";
import { useStableHandler } from "@/shared/useStableHandler";
import { Button } from "@/ui/button";
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "@/ui/dialog";
import { toast } from "@/ui/toast-store";
import {
  buildRequests,
  detailsComplete,
  emptySelection,
  isPersonPricedName,
  overlappingBooking,
  requiredSeats,
  slotStartOn,
  switchMode,
  timeSlots,
  toggleSeat,
  upcomingOfferedSeats,
  type BookingKind,
  type SeatDetails,
  type SeatGroup,
  type SeatSelection,
  type SlotFilter,
  type SlotListMode,
} from "./AddBookingDialogModel";
import type { AddBookingRequest, BookingMode } from "./AddBookingDialogRequest";
import {
  checkPromotions,
  groupIdentity,
  happyHoursActiveAt,
  happyHoursActiveNow,
} from "./addBookingQueries";
import { BookingTypeSection } from "./BookingTypeSection";
import { CategorySeatsSection } from "./CategorySeatsSection";
import { CustomerDetailsSection } from "./CustomerDetailsSection";
import { DateSlotSection } from "./DateSlotSection";
import { DurationControls } from "./DurationControls";
import { findPriceTier, isPersonPricedList } from "./findPriceTier";
import { HappyHourBox } from "./HappyHourBox";
import { happyHourTiersOf, happyHoursHold, tierInForce } from "./addBookingPricing";
import { autoHappyHourChoice, enabledWindowsOf } from "./happyHourWindow";
import { ManualAddOns } from "./ManualAddOns";
import { PersonCountControl } from "./PersonCountControl";
import { PriceSummarySection } from "./PriceSummarySection";
import {
  discountPercent,
  freeTimeLabel,
  manualFreeHoursText,
  priceSummary,
  seatPrice,
} from "./priceCalculation";
import { PromotionOffers } from "./PromotionOffers";
import { useMinuteClock } from "./useMinuteClock";

// A key typed into a customer's name or number renders the dialog again; the
// sections it does not change are memoised and skip that render, as their
// handlers here are stable (useStableHandler).
const NO_SEATS: number[] = [];

export interface AddBookingDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  onConfirm: (request: AddBookingRequest) => void;
  availableSeats: SeatGroup[];
  configuredSeats?: SeatGroup[];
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

  const queryClient = useQueryClient();
  // Happy hours and today's slots follow the clock while the dialog is open.
  const now = useMinuteClock(open);
  const nowMinute = now.getTime();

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
    () => happyHourTiersOf(Array.isArray(happyRows) ? happyRows : [], category),
    [happyRows, category],
  );
  const categoryWindows = enabledWindowsOf(Array.isArray(windows) ? windows : [], category);

  const personPriced =
    category !== "" &&
    (isPersonPricedName(category) ||
      isPersonPricedList(categoryRegular) ||
      isPersonPricedList(categoryHappy));
  const effectiveMode: BookingMode = personPriced ? "individual" : mode;

  const happyHoursAt = (at: Date, answer: boolean) =>
    category !== "" &&
    happyHoursHold({
      kind,
      windows: categoryWindows,
      now: at,
      slotStart: kind === "upcoming" ? slotStartOn(date ?? at, slotStartText) : null,
      answer,
    });
  const happyActive = happyHoursAt(
    now,
    (kind === "walk-in" ? activeNow.data : activeAtSlot.data) === true,
  );

  const regularTier = findPriceTier(categoryRegular, label, personCount);
  const happyTier = findPriceTier(categoryHappy, label, personCount);
  const hasHappyTier = happyTier !== null;
  const { tier, happyHours: happyInUse } = tierInForce(useHappyPrice, regularTier, happyTier);

  useEffect(() => {
    setUseHappyPrice((current) => autoHappyHourChoice(happyActive, hasHappyTier, current));
  }, [happyActive, hasHappyTier, personCount, label, category]);

  // A window can also close while the form is open: ask the storage again each minute.
  const refetchActiveNow = activeNow.refetch;
  const askEachMinute = open && category !== "" && kind === "walk-in";
  useEffect(() => {
    if (askEachMinute) void refetchActiveNow();
  }, [askEachMinute, refetchActiveNow, nowMinute]);

  const promotions = useQuery({
    queryKey: queryKeys.checkPromotions(category, label, personCount),
    queryFn: () => checkPromotions(category, label, personCount),
    enabled: category !== "" && !happyInUse,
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
  const offeredSeats = offered.find((g) => g.category === category)?.seats ?? NO_SEATS;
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
    () => timeSlots(date, new Date(nowMinute), duration, slotMode, slotFilter),
    [date, nowMinute, duration, slotMode, slotFilter],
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

  const chooseCategory = useStableHandler((value: string) => {
    setCategory(value);
    setSelection(emptySelection);
    setPersonCount(1);
    setUseHappyPrice(false);
    setMode(isPersonPricedName(value) ? "individual" : "group");
  });

  const changeMode = useStableHandler((value: BookingMode) => {
    setMode(value);
    setSelection((current) => switchMode(current, value));
  });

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

  /** Whether happy hours hold at this moment, asking the storage afresh for a walk-in. */
  const happyHoursNow = async (at: Date): Promise<boolean> => {
    if (category === "" || kind !== "walk-in") return happyActive;
    let answer = false;
    try {
      answer = await queryClient.fetchQuery({
        queryKey: queryKeys.happyHoursActive(category),
        queryFn: () => happyHoursActiveNow(category),
        staleTime: 0,
      });
    } catch {
      // A failed check counts as not active; the windows decide.
    }
    return happyHoursAt(at, answer);
  };

  const confirm = async () => {
    const confirmedAt = getTime();
    if (kind === "upcoming" && date && slot) {
      const slotStart = slotStartOn(date, slotStartText);
      const thisMinute = new Date(confirmedAt);
      thisMinute.setSeconds(0, 0);
      if (slotStart && slotStart < thisMinute) {
        toast({
          title: "Time slot has passed",
          description: `The slot starting at ${slotStart.toLocaleTimeString(undefined, {
            hour: "numeric",
            minute: "2-digit",
          })} has already begun. Choose a later time slot.`,
          variant: "destructive",
        });
        return;
      }
    }
    const start =
      kind === "upcoming" && date && slot
        ? (slotStartOn(date, slotStartText) ?? confirmedAt)
        : confirmedAt;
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

    // The price in force now, not when the form was filled in: when happy hours
    // began or ended since the form last looked, show the new price first.
    const holds = await happyHoursNow(confirmedAt);
    if (holds !== happyActive) {
      const choice = autoHappyHourChoice(holds, hasHappyTier, useHappyPrice);
      const next = tierInForce(choice, regularTier, happyTier);
      if (choice !== useHappyPrice) setUseHappyPrice(choice);
      if (next.tier?.price !== tier.price || next.happyHours !== happyInUse) {
        toast({
          title: holds ? "Happy hours have started" : "Happy hours have ended",
          description: "The price has changed. Check the new price and press Add Booking again.",
        });
        return;
      }
    }

    const bookingType: BookingTypeTag[] = [kind];
    if (happyInUse) bookingType.push("happy-hours");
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
    const rowsInUse = happyInUse ? categoryHappy : categoryRegular;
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
  const rowsInUse = happyInUse ? categoryHappy : categoryRegular;

  const setDiscount = useStableHandler((value: string) => {
    if (value !== "" && !(Number(value) >= 0 && Number(value) <= 100)) return;
    setDiscountText(value);
    if (value !== "") {
      setFreeHours("");
      setFreeMinutes("");
      setUsePromoDiscount(false);
      setUsePromoBonus(false);
    }
  });
  const setFree = useStableHandler((which: "h" | "m", value: string) => {
    if (which === "h") setFreeHours(value);
    else setFreeMinutes(value);
    if (value !== "") {
      setDiscountText("");
      setUsePromoDiscount(false);
      setUsePromoBonus(false);
    }
  });

  const applyCustom = () => {
    if (!(customStart !== "" && customEnd !== "" && customStart < customEnd)) return;
    const toMinutes = (t: string) => {
      const [h = "0", m = "0"] = t.split(":");
      return Number(h) * 60 + Number(m);
    };
    setSlot(`${customStart}-${customEnd}`);
    setDuration(toMinutes(customEnd) - toMinutes(customStart));
    setCustomOpen(false);
  };

  const changeDetails = useStableHandler((seat: number, patch: Partial<SeatDetails>) =>
    setSelection((current) => ({
      ...current,
      details: {
        ...current.details,
        [seat]: { ...(current.details[seat] ?? { name: "", phone: "" }), ...patch },
      },
    })),
  );
  const changeOwner = useStableHandler((owner: number) =>
    setSelection((current) => {
      const details = { ...current.details };
      details[owner] = { name: "", phone: details[owner]?.phone ?? "" };
      return { ...current, owner, details };
    }),
  );
  const toggleChosenSeat = useStableHandler((seat: number) =>
    setSelection((current) => toggleSeat(current, seat, effectiveMode)),
  );
  const showTab = useStableHandler((seat: number) =>
    setSelection((current) => ({ ...current, activeTab: seat })),
  );
  const choosePromoDiscount = useStableHandler((checked: boolean) => {
    setUsePromoDiscount(checked);
    if (checked) {
      setUsePromoBonus(false);
      setDiscountText("");
      setFreeHours("");
      setFreeMinutes("");
    }
  });
  const choosePromoBonus = useStableHandler((checked: boolean) => {
    setUsePromoBonus(checked);
    if (checked) {
      setUsePromoDiscount(false);
      setDiscountText("");
      setFreeHours("");
      setFreeMinutes("");
    }
  });
  const clampDiscount = useStableHandler(() => {
    if (discountText === "") return;
    const n = Number(discountText);
    if (Number.isFinite(n)) setDiscountText(String(Math.min(100, Math.max(0, n))));
  });

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      {/* A column of flex items rather than the kit's one-column grid, the
          same look: WebKit lays out a grid's items afresh when one of them
          changes and, painting without compositing, repaints the whole
          panel, so each key in the WhatsApp field (its digit count and
          hint change) repainted the dialog. */}
      {/* It grows to its full height with the first seat ticked, so it
          opens where that height sits (its top edge then stays put). */}
      <DialogContent
        className="top-[5vh] flex max-h-[90vh] max-w-2xl translate-y-0 flex-col overflow-y-auto *:shrink-0"
        data-testid="dialog-add-booking"
      >
        <DialogHeader>
          <DialogTitle>Add New Booking</DialogTitle>
          <DialogDescription>
            Select multiple seats for the same customer and time slot.
          </DialogDescription>
        </DialogHeader>

        <div className="space-y-4">
          <BookingTypeSection
            kind={kind}
            onKindChange={setKind}
            showMode={!personPriced}
            mode={mode}
            onModeChange={changeMode}
          />

          {kind === "upcoming" && (
            <>
              <DateSlotSection
                duration={duration}
                onDurationChange={setDuration}
                label={label}
                date={date}
                onDateChange={setDate}
                datePickerOpen={datePickerOpen}
                onDatePickerOpenChange={setDatePickerOpen}
                slot={slot}
                onSlotChange={setSlot}
                slots={slots}
                slotMode={slotMode}
                onSlotModeChange={(value) => {
                  setSlotMode(value);
                  setSlot("");
                }}
                slotFilter={slotFilter}
                onSlotFilterChange={setSlotFilter}
                custom={{
                  open: customOpen,
                  start: customStart,
                  end: customEnd,
                  onOpenChange: setCustomOpen,
                  onStartChange: setCustomStart,
                  onEndChange: setCustomEnd,
                  onApply: applyCustom,
                }}
              />
              {category !== "" && activeAtSlot.data === true && categoryHappy.length > 0 && (
                <HappyHourBox
                  testId="checkbox-use-happy-hours-pricing"
                  checked={useHappyPrice}
                  onCheckedChange={setUseHappyPrice}
                />
              )}
            </>
          )}

          <CategorySeatsSection
            showCategory={showCategory}
            offered={offered}
            category={category}
            onCategoryChange={chooseCategory}
            offeredSeats={offeredSeats}
            seats={selection.seats}
            owner={selection.owner}
            onToggleSeat={toggleChosenSeat}
            showOwner={effectiveMode === "group"}
            onOwnerChange={changeOwner}
          />

          <CustomerDetailsSection
            category={category}
            selection={selection}
            mode={effectiveMode}
            required={required}
            focusedPhone={focusedPhone}
            onFocusedPhoneChange={setFocusedPhone}
            onActiveTabChange={showTab}
            onDetailsChange={changeDetails}
          />

          {personPriced && (
            <PersonCountControl
              personCount={personCount}
              onPersonCountChange={setPersonCount}
              canIncrease={findPriceTier(rowsInUse, label, personCount + 1) !== null}
              label={label}
              tierPrice={tier?.price ?? null}
            />
          )}

          {kind === "walk-in" && category !== "" && (
            <div className="space-y-2">
              <DurationControls minutes={duration} onChange={setDuration} />
              {regularTier && !happyInUse && (
                <p className="font-medium" data-testid="text-price">
                  Price: ₹{regularTier.price}
                </p>
              )}
            </div>
          )}

          {kind === "walk-in" && category !== "" && happyActive && hasHappyTier && (
            <HappyHourBox
              testId="checkbox-use-happy-hours-pricing-walk-in"
              checked={useHappyPrice}
              onCheckedChange={setUseHappyPrice}
            />
          )}

          {category !== "" && !happyInUse && (
            <PromotionOffers
              discountOffer={discountOffer}
              bonusOffer={bonusOffer}
              usePromoDiscount={usePromoDiscount}
              usePromoBonus={usePromoBonus}
              onPromoDiscountChange={choosePromoDiscount}
              onPromoBonusChange={choosePromoBonus}
              hasManualDiscount={discount !== 0}
              hasFreeTime={freeLabel !== ""}
            />
          )}

          {category !== "" && !happyInUse && (
            <ManualAddOns
              open={addonsOpen}
              onOpenChange={setAddonsOpen}
              locked={promotionAccepted}
              discountText={discountText}
              onDiscountChange={setDiscount}
              onDiscountBlur={clampDiscount}
              freeHours={freeHours}
              freeMinutes={freeMinutes}
              onFreeChange={setFree}
            />
          )}

          <PriceSummarySection
            label={label}
            noPricing={category !== "" && !tier && !personPriced}
            summary={category !== "" ? summary : null}
            discount={discount}
            freeLabel={freeLabel}
            happyHours={happyInUse}
            upcomingPrice={kind === "upcoming" && tier && discount === 0 ? tier.price : null}
          />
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
