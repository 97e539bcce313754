// The add-booking form's rules, apart from React: the seats offered, seat selection with its owner and member names, the required
// fields, whether the booking can be confirmed, and the requests handed to
// the dashboard.

import { bookingsOverlap } from "@/data/overlap";
import type { Booking, BookingTypeTag } from "@/data/records";
import type { AddOns } from "./addBookingAddOns";
import { makeGroupCode } from "./groupCode";
import type { AddBookingRequest, BookingMode } from "./AddBookingDialogRequest";
import { manualFreeHoursText, seatPrice } from "./priceCalculation";

export type BookingKind = "walk-in" | "upcoming";

export interface SeatGroup {
  category: string;
  seats: number[];
}

const NO_SEATS: number[] = [];

/**
 * The seats offered: free now for a walk-in; for an upcoming booking, once
 * its date, slot and length are chosen, those free over its span.
 */
export function offeredSeatGroups(
  kind: BookingKind,
  walkInSeats: SeatGroup[],
  configured: readonly SeatGroup[],
  bookings: readonly Booking[],
  upcoming: { ready: boolean; start: Date | null; durationMinutes: number },
): SeatGroup[] {
  if (kind === "walk-in") return walkInSeats;
  if (!upcoming.ready) return [];
  return upcomingOfferedSeats(configured, bookings, upcoming.start, upcoming.durationMinutes);
}

/**
 * The category's offered seats; always the same empty list while it has
 * none, so the memoised seat section is not drawn again for a new one.
 */
export function seatsOfCategory(offered: readonly SeatGroup[], category: string): number[] {
  return offered.find((g) => g.category === category)?.seats ?? NO_SEATS;
}

/** Per category, the configured seats that no running, paused or upcoming booking blocks in the span. */
export function upcomingOfferedSeats(
  configured: readonly SeatGroup[],
  bookings: readonly Booking[],
  start: Date | null,
  durationMinutes: number,
): SeatGroup[] {
  if (!start || durationMinutes <= 0) return [];
  const end = new Date(start.getTime() + durationMinutes * 60_000);
  return configured.map(({ category, seats }) => ({
    category,
    seats: seats.filter(
      (seat) =>
        !bookings.some((b) =>
          bookingsOverlap(
            { category, seatNumber: seat, startTime: start, endTime: end },
            {
              ...b,
              status: String(b.status).toLowerCase(),
            },
          ),
        ),
    ),
  }));
}

/** The first chosen seat that a booking overlaps over the span, with that booking. */
export function firstOverlap(
  bookings: readonly Booking[],
  category: string,
  seats: readonly number[],
  start: Date,
  end: Date,
): { seat: number; booking: Booking } | null {
  for (const seat of seats) {
    const booking = overlappingBooking(bookings, category, seat, start, end);
    if (booking) return { seat, booking };
  }
  return null;
}

/** The first booking of the seat that overlaps the span, for the pre-check's message. */
export function overlappingBooking(
  bookings: readonly Booking[],
  category: string,
  seatNumber: number,
  start: Date,
  end: Date,
): Booking | undefined {
  return bookings.find((b) =>
    bookingsOverlap(
      { category, seatNumber, startTime: start, endTime: end },
      {
        ...b,
        status: String(b.status).toLowerCase(),
      },
    ),
  );
}

export function isPersonPricedName(category: string): boolean {
  return /ps5|xbox/i.test(category);
}

export interface SeatDetails {
  name: string;
  phone: string;
}

export interface SeatSelection {
  seats: number[];
  owner: number | null;
  details: Record<number, SeatDetails>;
  activeTab: number | null;
  groupCode: string;
}

export const emptySelection: SeatSelection = {
  seats: [],
  owner: null,
  details: {},
  activeTab: null,
  groupCode: "",
};

function withGroupCode(selection: SeatSelection, makeCode: () => string): SeatSelection {
  if (selection.seats.length >= 2 && !selection.groupCode) {
    return { ...selection, groupCode: makeCode() };
  }
  if (selection.seats.length <= 1 && selection.groupCode) return { ...selection, groupCode: "" };
  return selection;
}

/** Adds or removes one seat. */
export function toggleSeat(
  selection: SeatSelection,
  seat: number,
  mode: BookingMode,
  makeCode: () => string = () => makeGroupCode(),
): SeatSelection {
  if (selection.seats.includes(seat)) {
    const seats = selection.seats.filter((s) => s !== seat);
    const details = { ...selection.details };
    delete details[seat];
    const next: SeatSelection = {
      ...selection,
      seats,
      details,
      owner: selection.owner === seat ? (seats[0] ?? null) : selection.owner,
      activeTab: selection.activeTab === seat ? (seats[0] ?? null) : selection.activeTab,
    };
    return withGroupCode(next, makeCode);
  }
  const seats = [...selection.seats, seat];
  const owner = selection.owner ?? selection.seats[0] ?? seat;
  const name = mode === "group" && seat !== owner ? `Member ${seats.length}` : "";
  const next: SeatSelection = {
    ...selection,
    seats,
    owner: selection.owner ?? seat,
    details: { ...selection.details, [seat]: { name, phone: "" } },
    activeTab: selection.activeTab ?? seat,
  };
  return withGroupCode(next, makeCode);
}

/**
 * The selection without the seats that are no longer offered (an upcoming
 * slot's seats taken meanwhile); the same selection when none went.
 */
export function keepOfferedSeats(
  selection: SeatSelection,
  offered: readonly number[],
  mode: BookingMode,
): SeatSelection {
  const still = new Set(offered);
  const gone = selection.seats.filter((s) => !still.has(s));
  return gone.reduce((s, seat) => toggleSeat(s, seat, mode), selection);
}

/** One seat's name or phone changed. */
export function withSeatDetails(
  selection: SeatSelection,
  seat: number,
  patch: Partial<SeatDetails>,
): SeatSelection {
  return {
    ...selection,
    details: {
      ...selection.details,
      [seat]: { ...(selection.details[seat] ?? { name: "", phone: "" }), ...patch },
    },
  };
}

/** Another seat made the group's owner: its name is emptied for the owner's to be typed. */
export function withOwner(selection: SeatSelection, owner: number): SeatSelection {
  const details = { ...selection.details };
  details[owner] = { name: "", phone: details[owner]?.phone ?? "" };
  return { ...selection, owner, details };
}

/** Switching the customer mode clears every name; group mode makes the first seat the owner. */
export function switchMode(selection: SeatSelection, mode: BookingMode): SeatSelection {
  const details = Object.fromEntries(
    Object.entries(selection.details).map(([seat, d]) => [seat, { ...d, name: "" }]),
  );
  return {
    ...selection,
    details,
    owner: mode === "group" ? (selection.seats[0] ?? null) : null,
  };
}

/** The 1-based position of a seat in the selection, for its "Member <k>" placeholder. */
export function memberNumber(selection: SeatSelection, seat: number): number {
  return selection.seats.indexOf(seat) + 1;
}

export function customerNameFor(selection: SeatSelection, seat: number, mode: BookingMode): string {
  const own = (selection.details[seat]?.name ?? "").trim();
  if (own) return own;
  if (mode === "group") {
    const ownerName =
      selection.owner === null ? "" : (selection.details[selection.owner]?.name ?? "");
    return ownerName.trim() || "Pending customer";
  }
  return "Pending customer";
}

/** Seats whose name must be filled, and the seat whose phone must be. */
export function requiredSeats(
  selection: SeatSelection,
  mode: BookingMode,
  kind: BookingKind,
): { names: number[]; phone: number | null } {
  const first = selection.seats[0] ?? null;
  if (mode === "group") {
    const owner = selection.owner;
    return {
      names: owner === null ? [] : [owner],
      phone: kind === "upcoming" ? owner : null,
    };
  }
  return {
    names: kind === "walk-in" ? [...selection.seats] : first === null ? [] : [first],
    phone: kind === "upcoming" ? first : null,
  };
}

/** Whether every required name and phone is filled and every phone entered has 10 digits. */
export function detailsComplete(
  selection: SeatSelection,
  mode: BookingMode,
  kind: BookingKind,
): boolean {
  const required = requiredSeats(selection, mode, kind);
  if (required.names.some((seat) => !(selection.details[seat]?.name ?? "").trim())) return false;
  if (required.phone !== null && !(selection.details[required.phone]?.phone ?? "")) return false;
  return selection.seats.every((seat) => {
    const phone = selection.details[seat]?.phone ?? "";
    return phone === "" || phone.length === 10;
  });
}

export interface BookingChoice {
  kind: BookingKind;
  category: string;
  selection: SeatSelection;
  mode: BookingMode;
  date: Date | null;
  slot: string;
  /** A price tier prices the chosen length (and persons). */
  priced: boolean;
}

/**
 * Whether Add Booking may be pressed: a category and seats, an upcoming
 * booking's date and slot, a group's code, the required names and phone,
 * and a price.
 */
export function canConfirmBooking(choice: BookingChoice): boolean {
  const { kind, selection, mode } = choice;
  const seatCount = selection.seats.length;
  return (
    choice.category !== "" &&
    seatCount > 0 &&
    !(kind === "upcoming" && (choice.date === null || choice.slot === "")) &&
    !(seatCount > 1 && mode === "group" && !selection.groupCode) &&
    detailsComplete(selection, mode, kind) &&
    choice.priced
  );
}

/** Digits only, at most 10. */
export function phoneDigits(text: string): string {
  return text.replace(/\D/g, "").slice(0, 10);
}

/** "12345 67890" while typing. */
export function phoneWhileTyping(digits: string): string {
  return digits.length > 5 ? `${digits.slice(0, 5)} ${digits.slice(5)}` : digits;
}

export interface SharedRequestValues {
  category: string;
  durationLabel: string;
  price: string;
  personCount: number;
  bookingType: AddBookingRequest["bookingType"];
  bookingDate?: Date;
  timeSlot?: string;
  mode: BookingMode;
  usePromotionalDiscount: boolean;
  usePromotionalBonus: boolean;
  manualDiscountPercentage?: number;
  manualFreeHours?: string;
}

/** A booking's tags: its kind, and happy hours when their price is used. */
export function bookingTypeTags(kind: BookingKind, happyHours: boolean): BookingTypeTag[] {
  return happyHours ? [kind, "happy-hours"] : [kind];
}

export interface RequestForm extends AddOns {
  kind: BookingKind;
  category: string;
  durationLabel: string;
  /** The price of the tier in force, per seat before the discount. */
  tierPrice: number;
  personCount: number;
  /** The tiers in use price by head, so the person count is sent. */
  personPriced: boolean;
  date: Date | null;
  slot: string;
  mode: BookingMode;
}

/** What every seat's request shares, from the form as it stands. */
export function sharedRequestValues(
  form: RequestForm,
  bookingType: BookingTypeTag[],
): SharedRequestValues {
  const freeHours = manualFreeHoursText(form.freeHours, form.freeMinutes);
  return {
    category: form.category,
    durationLabel: form.durationLabel,
    price: String(seatPrice(form.tierPrice, form.discountText)),
    personCount: form.personPriced ? form.personCount : 1,
    bookingType,
    ...(form.kind === "upcoming" && form.date
      ? { bookingDate: form.date, timeSlot: form.slot }
      : {}),
    mode: form.mode,
    usePromotionalDiscount: form.usePromoDiscount,
    usePromotionalBonus: form.usePromoBonus,
    ...(form.discountText.trim() === ""
      ? {}
      : { manualDiscountPercentage: Math.trunc(Number(form.discountText) || 0) }),
    ...(freeHours === undefined ? {} : { manualFreeHours: freeHours }),
  };
}

/** One request per selected seat, in selection order. */
export function buildRequests(
  selection: SeatSelection,
  shared: SharedRequestValues,
): AddBookingRequest[] {
  const grouped = shared.mode === "group" && selection.seats.length > 1;
  return selection.seats.map((seat) => {
    const phone = selection.details[seat]?.phone ?? "";
    const request: AddBookingRequest = {
      category: shared.category,
      seatNumbers: [seat],
      customerName: customerNameFor(selection, seat, shared.mode),
      duration: shared.durationLabel,
      price: shared.price,
      personCount: shared.personCount,
      bookingType: shared.bookingType,
      bookingMode: shared.mode,
      usePromotionalDiscount: shared.usePromotionalDiscount,
      usePromotionalBonus: shared.usePromotionalBonus,
    };
    if (phone) request.whatsappNumber = phone;
    if (shared.bookingDate) request.bookingDate = shared.bookingDate;
    if (shared.timeSlot) request.timeSlot = shared.timeSlot;
    if (shared.mode === "group" && selection.owner !== null) request.ownerSeat = selection.owner;
    if (shared.manualDiscountPercentage !== undefined) {
      request.manualDiscountPercentage = shared.manualDiscountPercentage;
    }
    if (shared.manualFreeHours !== undefined) request.manualFreeHours = shared.manualFreeHours;
    if (grouped && selection.groupCode) {
      request.groupId = selection.groupCode;
      request.groupCode = selection.groupCode;
    }
    return request;
  });
}
