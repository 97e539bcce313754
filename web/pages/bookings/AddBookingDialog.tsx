// "Add New Booking": a walk-in that starts now or an upcoming booking for a
// date and slot, over one or more seats of one category, priced from the
// category's regular or happy-hour tiers. It writes nothing: it hands the
// dashboard one request per seat. The form outlives the dialog's closing
// and is reset only by a confirmation, so its state lives here, above the
// dialog's content; the sections beside this file only show it.

import { useQuery } from "@tanstack/react-query";
import { useEffect, useMemo, useReducer, useState } from "react";
import { getTime } from "@/app/clock/serverClock";
import { queryKeys } from "@/data/queryKeys";
import type { Booking, HappyHoursConfig, HappyHoursPricing, PricingConfig } from "@/data/records";
import { useAfterFirstPaint } from "@/shared/useAfterFirstPaint";
import { formatDurationLabel } from "@/shared/durationLabels";
import { useStableHandler } from "@/shared/useStableHandler";
import { FormDialog } from "@/ui/form-dialog";
import { toast } from "@/ui/toast-store";
import {
  bookingTypeTags,
  buildRequests,
  canConfirmBooking,
  emptySelection,
  isPersonPricedName,
  keepOfferedSeats,
  offeredSeatGroups,
  requiredSeats,
  seatsOfCategory,
  sharedRequestValues,
  switchMode,
  toggleSeat,
  withOwner,
  withSeatDetails,
  type BookingKind,
  type SeatDetails,
  type SeatGroup,
  type SeatSelection,
} from "./AddBookingDialogModel";
import {
  customSlot,
  slotStartOn,
  slotStartText as slotStartOf,
  timeConflict,
  timeSlots,
  type SlotFilter,
  type SlotListMode,
} from "./addBookingSlots";
import type { AddBookingRequest, BookingMode } from "./AddBookingDialogRequest";
import { changeAddOns, noAddOns } from "./addBookingAddOns";
import { checkPromotions, groupIdentity } from "./addBookingQueries";
import { BookingTypeSection } from "./BookingTypeSection";
import { CategorySeatsSection } from "./CategorySeatsSection";
import { CustomerDetailsSection } from "./CustomerDetailsSection";
import { DateSlotSection } from "./DateSlotSection";
import { DurationControls } from "./DurationControls";
import { findPriceTier, isPersonPricedList } from "./findPriceTier";
import { HappyHourBox } from "./HappyHourBox";
import {
  happyHourRowsOf,
  happyHourTier,
  hasHappyHourPrices,
  isPersonPricedCategory,
  recheckPrice,
  regularTiersOf,
  tiersFor,
} from "./addBookingPricing";
import { autoHappyHourChoice, enabledWindowsOf } from "./happyHourWindow";
import { ManualAddOns } from "./ManualAddOns";
import { PersonCountControl } from "./PersonCountControl";
import { PriceSummarySection } from "./PriceSummarySection";
import {
  acceptsDiscountText,
  clampedDiscountText,
  discountPercent,
  freeTimeLabel,
  priceSummary,
} from "./priceCalculation";
import { PromotionOffers } from "./PromotionOffers";
import { useFormHappyHours } from "./useFormHappyHours";
import { useMinuteClock } from "./useMinuteClock";

// A key typed into a customer's name or number renders the dialog again; the
// sections it does not change are memoised and skip that render, as their
// handlers here are stable (useStableHandler) and the values they are given
// keep their identity (memoised here, or the model's one empty seat list).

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
  const [addOns, changeAddOn] = useReducer(changeAddOns, noAddOns);
  const { discountText, freeHours, freeMinutes, usePromoDiscount, usePromoBonus } = addOns;
  const [addonsOpen, setAddonsOpen] = useState(false);
  const [datePickerOpen, setDatePickerOpen] = useState(false);

  // Happy hours and today's slots follow the clock while the dialog is open.
  const now = useMinuteClock(open);
  const nowMinute = now.getTime();

  const label = formatDurationLabel(duration);
  const slotStartText = slotStartOf(slot);

  // The price lists are read once the dashboard around the closed dialog
  // has been drawn, or at once when it opens before that.
  const readLists = useAfterFirstPaint() || open;
  const regularRows = useQuery<PricingConfig[]>({
    queryKey: queryKeys.pricingConfig,
    enabled: readLists,
  }).data;
  const windows = useQuery<HappyHoursConfig[]>({
    queryKey: queryKeys.happyHoursConfig,
    enabled: readLists,
  }).data;
  const happyRows = useQuery<HappyHoursPricing[]>({
    queryKey: queryKeys.happyHoursPricing,
    enabled: readLists,
  }).data;
  const bookings = useQuery<Booking[]>({ queryKey: queryKeys.apiBookings, enabled: open }).data;

  const categoryRegular = useMemo(
    () => regularTiersOf(Array.isArray(regularRows) ? regularRows : [], category),
    [regularRows, category],
  );
  const categoryHappy = useMemo(
    () => happyHourRowsOf(Array.isArray(happyRows) ? happyRows : [], category),
    [happyRows, category],
  );
  const categoryWindows = enabledWindowsOf(Array.isArray(windows) ? windows : [], category);

  const personPriced = isPersonPricedCategory(category, categoryRegular, categoryHappy);
  const effectiveMode: BookingMode = personPriced ? "individual" : mode;

  const happyQuestion = {
    category,
    kind,
    windows: categoryWindows,
    date,
    slotStart: slotStartText,
  };
  const happyCheck = useFormHappyHours(open, happyQuestion, slot, now);
  const happyActive = happyCheck.active;

  const tiers = tiersFor(categoryRegular, categoryHappy, label, personCount, useHappyPrice);
  const { regularTier, tier, happyHours: happyInUse } = tiers;
  const hasHappyTier = tiers.happyTier !== null;

  useEffect(() => {
    setUseHappyPrice((current) => autoHappyHourChoice(happyActive, hasHappyTier, current));
  }, [happyActive, hasHappyTier, personCount, label, category]);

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
  const offered: SeatGroup[] = useMemo(
    () =>
      offeredSeatGroups(kind, availableSeats, configuredSeats, bookings ?? [], {
        ready: upcomingReady,
        start: upcomingStart,
        durationMinutes: duration,
      }),
    [kind, availableSeats, configuredSeats, bookings, upcomingReady, upcomingStart, duration],
  );
  const offeredSeats = seatsOfCategory(offered, category);
  const offeredKey = offeredSeats.join(",");

  useEffect(() => {
    if (kind !== "upcoming") return;
    const still = offeredKey === "" ? [] : offeredKey.split(",").map(Number);
    setSelection((current) => keepOfferedSeats(current, still, effectiveMode));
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

  const canConfirm = canConfirmBooking({
    kind,
    category,
    selection,
    mode: effectiveMode,
    date,
    slot,
    priced: tier !== null,
  });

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
    changeAddOn({ kind: "reset" });
    setAddonsOpen(false);
  };

  const confirm = async () => {
    const confirmedAt = getTime();
    const conflict = timeConflict(
      {
        kind,
        date,
        slot,
        durationMinutes: duration,
        category,
        seats: selection.seats,
        bookings: bookings ?? [],
      },
      confirmedAt,
    );
    if (conflict) {
      toast({ ...conflict, variant: "destructive" });
      return;
    }
    if (!canConfirm || !tier) return;
    if (kind === "upcoming" && selection.seats.some((s) => !offeredSeats.includes(s))) return;

    // The price in force now, not when the form was filled in: when happy hours
    // began or ended since the form last looked, show the new price first.
    const holds = await happyCheck.holdsAt(confirmedAt);
    const recheck = recheckPrice(holds, { active: happyActive, useHappyPrice, tiers });
    if (recheck.choice !== useHappyPrice) setUseHappyPrice(recheck.choice);
    if (recheck.changed) {
      toast({
        title: holds ? "Happy hours have started" : "Happy hours have ended",
        description: "The price has changed. Check the new price and press Add Booking again.",
      });
      return;
    }

    const bookingType = bookingTypeTags(kind, happyInUse);
    const shared = sharedRequestValues(
      {
        kind,
        category,
        durationLabel: label,
        tierPrice: tier.price,
        personCount,
        personPriced: isPersonPricedList(rowsInUse),
        date,
        slot,
        mode: effectiveMode,
        ...addOns,
      },
      bookingType,
    );
    const grouped = effectiveMode === "group" && seatCount > 1;
    let chosen = selection;
    if (grouped) {
      const identity = await groupIdentity(selection.groupCode, category, bookingType);
      chosen = { ...selection, groupCode: identity.groupCode };
      const requests = buildRequests(chosen, shared);
      for (const request of requests) onConfirm({ ...request, groupId: identity.groupId });
    } else {
      for (const request of buildRequests(chosen, shared)) onConfirm(request);
    }
    resetForm();
    onOpenChange(false);
  };

  const summary = tier ? priceSummary(tier.price, discountText, seatCount) : null;
  const showCategory = kind === "walk-in" || upcomingReady;
  const rowsInUse = happyInUse ? categoryHappy : categoryRegular;

  const setDiscount = useStableHandler((text: string) => {
    if (acceptsDiscountText(text)) changeAddOn({ kind: "discount", text });
  });
  const setFree = useStableHandler((which: "h" | "m", text: string) =>
    changeAddOn({ kind: "free", which, text }),
  );

  const applyCustom = () => {
    const custom = customSlot(customStart, customEnd);
    if (!custom) return;
    setSlot(custom.slot);
    setDuration(custom.minutes);
    setCustomOpen(false);
  };

  const changeDetails = useStableHandler((seat: number, patch: Partial<SeatDetails>) =>
    setSelection((current) => withSeatDetails(current, seat, patch)),
  );
  const changeOwner = useStableHandler((owner: number) =>
    setSelection((current) => withOwner(current, owner)),
  );
  const toggleChosenSeat = useStableHandler((seat: number) =>
    setSelection((current) => toggleSeat(current, seat, effectiveMode)),
  );
  const showTab = useStableHandler((seat: number) =>
    setSelection((current) => ({ ...current, activeTab: seat })),
  );
  const choosePromoDiscount = useStableHandler((on: boolean) =>
    changeAddOn({ kind: "promo-discount", on }),
  );
  const choosePromoBonus = useStableHandler((on: boolean) =>
    changeAddOn({ kind: "promo-bonus", on }),
  );
  const clampDiscount = useStableHandler(() => {
    if (clampedDiscountText(discountText) !== null) changeAddOn({ kind: "clamp-discount" });
  });

  return (
    <FormDialog
      open={open}
      onOpenChange={onOpenChange}
      title="Add New Booking"
      description="Select multiple seats for the same customer and time slot."
      testId="dialog-add-booking"
      // A column of flex items rather than the kit's one-column grid, the
      // same look: WebKit lays out a grid's items afresh when one of them
      // changes and, painting without compositing, repaints the whole
      // panel, so each key in the WhatsApp field (its digit count and hint
      // change) repainted the dialog. It grows to its full height with the
      // first seat ticked, so it opens where that height sits (its top edge
      // then stays put).
      className="top-[5vh] flex max-h-[90vh] max-w-2xl translate-y-0 flex-col overflow-y-auto *:shrink-0"
      cancelTestId="button-cancel-booking"
      submitLabel={`Add Booking${seatCount > 0 ? ` (${seatCount} devices)` : ""}`}
      disabled={!canConfirm}
      onSubmit={() => void confirm()}
      submitTestId="button-confirm-booking"
    >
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
            {category !== "" && happyCheck.atSlot && hasHappyHourPrices(categoryHappy) && (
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
            canIncrease={
              (happyInUse
                ? happyHourTier(categoryHappy, label, personCount + 1)
                : findPriceTier(categoryRegular, label, personCount + 1)) !== null
            }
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
    </FormDialog>
  );
}
