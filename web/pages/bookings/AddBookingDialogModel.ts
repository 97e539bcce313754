// The add-booking form's rules, apart from React: time slots, the seats an
// upcoming slot offers, seat selection with its owner and member names, the
// required fields, and the requests handed to the dashboard.

import { bookingsOverlap } from "@/data/overlap";
import type { Booking } from "@/data/records";
import { makeGroupCode } from "./groupCode";
import type { AddBookingRequest, BookingMode } from "./AddBookingDialogRequest";

export type BookingKind = "walk-in" | "upcoming";
export type SlotListMode = "five-minute" | "current-time";
export type SlotFilter = "all" | "am" | "pm";

export interface TimeSlot {
  value: string;
  label: string;
  startMinute: number;
}

const pad = (n: number) => String(n).padStart(2, "0");

function clock24(minuteOfDay: number): string {
  return `${pad(Math.floor(minuteOfDay / 60))}:${pad(minuteOfDay % 60)}`;
}

function clock12(minuteOfDay: number): string {
  const hours = Math.floor(minuteOfDay / 60);
  const label = hours % 12 === 0 ? 12 : hours % 12;
  return `${label}:${pad(minuteOfDay % 60)} ${hours < 12 ? "AM" : "PM"}`;
}

function sameDay(a: Date, b: Date): boolean {
  return (
    a.getFullYear() === b.getFullYear() &&
    a.getMonth() === b.getMonth() &&
    a.getDate() === b.getDate()
  );
}

/** The day's slots every 5 minutes from midnight, or from now when the date is today. */
export function timeSlots(
  date: Date | null,
  now: Date,
  durationMinutes: number,
  mode: SlotListMode,
  filter: SlotFilter,
): TimeSlot[] {
  let first = 0;
  if (date && sameDay(date, now)) {
    const current = now.getHours() * 60 + now.getMinutes();
    first = mode === "current-time" ? current : Math.ceil(current / 5) * 5;
  }
  const slots: TimeSlot[] = [];
  for (let start = first; start < 1440; start += 5) {
    if (filter === "am" && start >= 720) break;
    if (filter === "pm" && start < 720) continue;
    const end = (start + durationMinutes) % 1440;
    slots.push({
      value: `${clock24(start)}-${clock24(end)}`,
      label: `${clock12(start)} - ${clock12(end)}`,
      startMinute: start,
    });
  }
  return slots;
}

/** The start of a "HH:MM-HH:MM" slot on the date, or null when either is not valid. */
export function slotStartOn(date: Date | null, slot: string): Date | null {
  if (!date || Number.isNaN(date.getTime())) return null;
  const match = /^(\d{1,2}):(\d{2})/.exec(slot);
  if (!match) return null;
  const hours = Number(match[1]);
  const minutes = Number(match[2]);
  if (hours > 23 || minutes > 59) return null;
  const start = new Date(date);
  start.setHours(hours, minutes, 0, 0);
  return start;
}

export interface SeatGroup {
  category: string;
  seats: number[];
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
