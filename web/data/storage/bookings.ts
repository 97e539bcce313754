// Live bookings: reads, creation and changes under the seat rule (no two
// seat-occupying bookings of one seat may overlap), payments, and (from
// availableSeats.ts) the seats free for a requested slot.

import { errorMessage } from "@/shared/errorMessage";
import { runAllOrNothing, type Statement } from "../allOrNothing";
import { getDatabase, type SqlValue } from "../database";
import { assertKnownFields, BOOKING_FIELDS, buildUpdateById, patchKeys } from "../fieldColumns";
import { generateCode } from "../generateCode";
import { generateId } from "../generateId";
import {
  BOOKING_COLUMNS,
  bookingsFromColumns,
  bookingValuesMapper,
  mapBookingRow,
} from "../mappers/bookings";
import { toDateOrNull } from "../mappers/decode";
import { blockingUpcomingBooking, bookingsOverlap } from "../overlap";
import { bookingTotal } from "../paymentSplit";
import type {
  Booking,
  BookingStatus,
  BookingTypeTag,
  FoodOrderLine,
  LastPaymentAction,
  PaymentMethod,
  PaymentStatus,
} from "../records";
import { selectColumns } from "../selectColumns";
import { selectValues } from "../selectValues";
import { buildInsert } from "../statements";
import { toSqlTime, toSqlValue } from "../sqlValue";
import { getAvailableSeats } from "./availableSeats";

type TimeInput = Date | string;

/** A new booking: the fields of Booking except id, code and creation time. */
export interface NewBooking {
  groupId?: string | null;
  groupCode?: string | null;
  category: string;
  seatNumber: number;
  seatName: string;
  customerName: string;
  whatsappNumber?: string | null;
  startTime: TimeInput;
  endTime: TimeInput;
  price: string | number;
  status: BookingStatus;
  bookingType?: BookingTypeTag[] | null;
  pausedRemainingTime?: number | null;
  personCount?: number | null;
  paymentMethod?: PaymentMethod | null;
  cashAmount?: string | null;
  upiAmount?: string | null;
  paymentStatus?: PaymentStatus;
  lastPaymentAction?: LastPaymentAction | null;
  foodOrders?: FoodOrderLine[] | null;
  originalPrice?: string | number | null;
  discountApplied?: string | null;
  bonusHoursApplied?: string | null;
  promotionDetails?: unknown;
  isPromotionalDiscount?: boolean | number | null;
  isPromotionalBonus?: boolean | number | null;
  manualDiscountPercentage?: number | null;
  manualFreeHours?: string | null;
  discount?: string | null;
  bonus?: string | null;
}

/** What createBooking returns: the values written, time stamps as ISO text. */
export type CreatedBooking = Omit<Booking, "startTime" | "endTime" | "createdAt" | "price"> & {
  startTime: string;
  endTime: string;
  createdAt: string;
  price: string | number;
  bookingType: BookingTypeTag[];
  foodOrders: FoodOrderLine[];
};

/** Any Booking fields; unknown keys are refused before any SQL. */
export type BookingPatch = Partial<Omit<NewBooking, "startTime" | "endTime">> & {
  startTime?: TimeInput;
  endTime?: TimeInput;
};

export interface PaymentSplitAmounts {
  cashAmount?: string | null;
  upiAmount?: string | null;
  cardAmount?: string | null;
}

export const BOOKING_NOT_FOUND = "Booking not found.";
export const END_BEFORE_START = "Booking end time must be after the start time.";

const ACTIVE_STATUSES = ["running", "paused", "upcoming"] as const;
const BOOKING_CODE_CLASH = "bookings.booking_code";

/** "3:05 pm": the hour without padding, two-digit minutes, 12-hour clock, local time. */
export function formatUpcomingTime(date: Date): string {
  const hours = date.getHours();
  const minutes = String(date.getMinutes()).padStart(2, "0");
  return `${hours % 12 || 12}:${minutes} ${hours < 12 ? "am" : "pm"}`;
}

function upcomingConflictMessage(seatName: string, upcomingStart: Date): string {
  return `${seatName} has an upcoming booking at ${formatUpcomingTime(upcomingStart)}. This booking cannot extend beyond that time.`;
}

function alreadyBookedMessage(seatName: string): string {
  return `${seatName} is already booked for this time slot.`;
}

interface SeatCandidate {
  category: string;
  seatNumber: number | string;
  seatName: string;
  startTime: TimeInput | null | undefined;
  endTime: TimeInput | null | undefined;
}

/** Throws the seat rule's message when the candidate cannot take its span. */
async function assertSeatFree(candidate: SeatCandidate, excludeId?: string): Promise<void> {
  const start = toDateOrNull(candidate.startTime);
  const end = toDateOrNull(candidate.endTime);
  if (!start || !end || end.getTime() <= start.getTime()) throw new Error(END_BEFORE_START);
  const span = { ...candidate, startTime: start, endTime: end };
  const bookings = await seatOccupants(candidate.category, candidate.seatNumber);
  const clash = bookings.find((existing) => bookingsOverlap(span, existing, excludeId));
  if (!clash) return;
  const upcoming = blockingUpcomingBooking(span, clash, excludeId);
  if (upcoming) throw new Error(upcomingConflictMessage(candidate.seatName, upcoming.startTime));
  throw new Error(alreadyBookedMessage(candidate.seatName));
}

interface FreeHours {
  hours: number;
  minutes: number;
}

/** "H:MM" text to whole hours and minutes; null for text without a colon or no extra time. */
export function parseManualFreeHours(text: string | null | undefined): FreeHours | null {
  if (typeof text !== "string" || !text.includes(":")) return null;
  const [hoursText = "", minutesText = ""] = text.split(":");
  const hours = Number.parseInt(hoursText, 10) || 0;
  const minutes = Number.parseInt(minutesText, 10) || 0;
  return hours + minutes / 60 > 0 ? { hours, minutes } : null;
}

function isTrue(flag: boolean | number | null | undefined): 0 | 1 {
  return flag === true || flag === 1 ? 1 : 0;
}

function emptyToNull<T>(value: T | "" | null | undefined): T | null {
  return value === undefined || value === null || value === "" ? null : value;
}

function zeroOrEmptyToNull<T>(value: T | 0 | "" | null | undefined): T | null {
  return value === 0 ? null : emptyToNull(value);
}

function isoText(value: TimeInput): string {
  const encoded = toSqlTime(value);
  return typeof encoded === "string" ? encoded : String(encoded);
}

export { BOOKING_COLUMNS };

const CREATED_AT = BOOKING_COLUMNS.indexOf("created_at");

// The times of a booking, which the host's bridge sends as numbers.
const BOOKING_TIMES = ["start_time", "end_time", "created_at"] as const;

/**
 * Row positions newest created first, as ORDER BY created_at DESC (text
 * order, missing last, equal times in row order). `created` holds each
 * row's stored time: a text, or the milliseconds of a text in the page's
 * own form when `listsTimes`, whose order is that of their texts; should
 * texts of another form be among them, every time is compared as its text.
 */
function newestCreatedFirst(created: readonly unknown[], listsTimes: boolean): number[] {
  const asText = created.some((value) => typeof value === "string");
  const keys = created.map((value) => {
    if (typeof value === "string") return value;
    if (!listsTimes || typeof value !== "number") return null;
    return asText ? new Date(value).toISOString() : value;
  });
  const order = created.map((_, index) => index);
  return order.sort((a, b) => {
    const left = keys[a] ?? null;
    const right = keys[b] ?? null;
    if (left === right) return 0;
    if (left === null) return 1;
    if (right === null) return -1;
    return left < right ? 1 : -1;
  });
}

async function getAllBookings(): Promise<Booking[]> {
  const db = await getDatabase();
  const query = `SELECT ${BOOKING_COLUMNS.join(", ")} FROM bookings ORDER BY rowid`;
  const set = await selectColumns(db, query, [], BOOKING_COLUMNS, { times: BOOKING_TIMES });
  if (set) {
    const created = set.columns[CREATED_AT]!;
    const order = newestCreatedFirst(
      created.index.map((position) => created.values[position]),
      created.listsTimes,
    );
    return bookingsFromColumns(set.columns, order);
  }
  const rows = await selectValues(db, query, [], BOOKING_COLUMNS);
  const order = newestCreatedFirst(
    rows.map((row) => row[CREATED_AT]),
    false,
  );
  const map = bookingValuesMapper();
  return order.map((r) => map(rows[r]!));
}

/**
 * The seat-occupying bookings of one seat, newest created first: the only
 * rows the overlap test can match, so the check need not read the table.
 */
async function seatOccupants(category: string, seatNumber: number | string): Promise<Booking[]> {
  const db = await getDatabase();
  const rows = await db.select(
    "SELECT * FROM bookings WHERE category = $1 AND seat_number = $2 AND status IN ($3, $4, $5) " +
      "ORDER BY created_at DESC",
    [category, toSqlValue(seatNumber), ...ACTIVE_STATUSES],
  );
  return rows.map((row) => mapBookingRow(row) as Booking);
}

async function getActiveBookings(): Promise<Booking[]> {
  const db = await getDatabase();
  const rows = await db.select(
    "SELECT * FROM bookings WHERE status IN ($1, $2, $3) ORDER BY start_time",
    [...ACTIVE_STATUSES],
  );
  return rows.map((row) => mapBookingRow(row) as Booking);
}

async function getBookingById(id: string): Promise<Booking | null> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM bookings WHERE id = $1", [id]);
  return mapBookingRow(rows[0]);
}

function isCodeClash(error: unknown): boolean {
  const text = errorMessage(error, String(error));
  return text.includes("UNIQUE") && text.includes(BOOKING_CODE_CLASH);
}

async function createBooking(booking: NewBooking): Promise<CreatedBooking> {
  const id = generateId();
  const createdAt = new Date().toISOString();

  let endTime: TimeInput = booking.endTime;
  let bonusHoursApplied = booking.bonusHoursApplied ?? null;
  let originalPrice = booking.originalPrice ?? null;
  let isPromotionalBonus = isTrue(booking.isPromotionalBonus);

  const freeHours = parseManualFreeHours(booking.manualFreeHours);
  if (freeHours) {
    const givenEnd = toDateOrNull(booking.endTime);
    if (givenEnd) {
      const extraMs = (freeHours.hours + freeHours.minutes / 60) * 3_600_000;
      endTime = new Date(givenEnd.getTime() + extraMs).toISOString();
    }
    originalPrice = booking.price;
    bonusHoursApplied =
      freeHours.minutes > 0
        ? `+${freeHours.hours}h ${freeHours.minutes}min (manual)`
        : `+${freeHours.hours}h (manual)`;
    isPromotionalBonus = 0;
  }

  await assertSeatFree({ ...booking, endTime });

  const bookingType = booking.bookingType ?? [];
  const foodOrders = booking.foodOrders ?? [];
  const record: Omit<CreatedBooking, "bookingCode"> = {
    id,
    groupId: emptyToNull(booking.groupId),
    groupCode: emptyToNull(booking.groupCode),
    category: booking.category,
    seatNumber: booking.seatNumber,
    seatName: booking.seatName,
    customerName: booking.customerName,
    whatsappNumber: emptyToNull(booking.whatsappNumber),
    startTime: isoText(booking.startTime),
    endTime: isoText(endTime),
    price: booking.price,
    status: booking.status,
    bookingType,
    pausedRemainingTime: zeroOrEmptyToNull(booking.pausedRemainingTime),
    personCount: booking.personCount ? booking.personCount : 1,
    paymentMethod: emptyToNull(booking.paymentMethod),
    cashAmount: emptyToNull(booking.cashAmount),
    upiAmount: emptyToNull(booking.upiAmount),
    paymentStatus: booking.paymentStatus ?? "unpaid",
    lastPaymentAction: booking.lastPaymentAction ?? null,
    foodOrders,
    originalPrice: originalPrice === null ? null : String(originalPrice),
    discountApplied: booking.discountApplied ?? null,
    bonusHoursApplied,
    promotionDetails: booking.promotionDetails ?? null,
    isPromotionalDiscount: isTrue(booking.isPromotionalDiscount),
    isPromotionalBonus,
    manualDiscountPercentage: zeroOrEmptyToNull(booking.manualDiscountPercentage),
    manualFreeHours: emptyToNull(booking.manualFreeHours),
    discount: zeroOrEmptyToNull(booking.discount),
    bonus: zeroOrEmptyToNull(booking.bonus),
    createdAt,
  };

  const columns = (bookingCode: string): Array<[string, SqlValue]> => [
    ["id", record.id],
    ["booking_code", bookingCode],
    ["group_id", record.groupId],
    ["group_code", record.groupCode],
    ["category", record.category],
    ["seat_number", toSqlValue(record.seatNumber)],
    ["seat_name", record.seatName],
    ["customer_name", record.customerName],
    ["whatsapp_number", record.whatsappNumber],
    ["start_time", record.startTime],
    ["end_time", record.endTime],
    ["price", toSqlValue(record.price)],
    ["status", record.status],
    ["booking_type", JSON.stringify(bookingType)],
    ["paused_remaining_time", toSqlValue(record.pausedRemainingTime)],
    ["person_count", toSqlValue(record.personCount)],
    ["payment_method", record.paymentMethod],
    ["cash_amount", record.cashAmount],
    ["upi_amount", record.upiAmount],
    ["payment_status", record.paymentStatus],
    ["last_payment_action", JSON.stringify(record.lastPaymentAction)],
    ["food_orders", JSON.stringify(foodOrders)],
    ["original_price", toSqlValue(originalPrice)],
    ["discount_applied", record.discountApplied],
    ["bonus_hours_applied", record.bonusHoursApplied],
    ["promotion_details", JSON.stringify(record.promotionDetails)],
    ["is_promotional_discount", record.isPromotionalDiscount],
    ["is_promotional_bonus", record.isPromotionalBonus],
    ["manual_discount_percentage", toSqlValue(record.manualDiscountPercentage)],
    ["manual_free_hours", record.manualFreeHours],
    ["discount", record.discount],
    ["bonus", record.bonus],
    ["created_at", record.createdAt],
  ];

  const db = await getDatabase();
  const insertWithCode = async (code: string) => {
    const insert = buildInsert("bookings", columns(code));
    await db.execute(insert.sql, insert.values);
  };
  let bookingCode = generateCode("BK");
  try {
    await insertWithCode(bookingCode);
  } catch (error) {
    // Codes share their clock part within a few seconds; a repeat gets one fresh draw.
    if (!isCodeClash(error)) throw error;
    bookingCode = generateCode("BK");
    await insertWithCode(bookingCode);
  }
  return { ...record, bookingCode };
}

function hasValue(value: unknown): boolean {
  return value !== undefined && value !== null && value !== "";
}

async function updateBooking(id: string, patch?: BookingPatch | null): Promise<Booking | null> {
  assertKnownFields("bookings", BOOKING_FIELDS, patch);
  if (!patch || patchKeys(patch).length === 0) return getBookingById(id);
  const stored = await getBookingById(id);
  if (!stored) throw new Error(BOOKING_NOT_FOUND);

  if (
    hasValue(patch.endTime) ||
    hasValue(patch.startTime) ||
    hasValue(patch.seatNumber) ||
    hasValue(patch.category)
  ) {
    const merged = { ...stored, ...definedOnly(patch) };
    await assertSeatFree(
      {
        category: merged.category,
        seatNumber: merged.seatNumber,
        seatName: merged.seatName,
        startTime: merged.startTime,
        endTime: merged.endTime,
      },
      id,
    );
  }

  const update = buildUpdateById("bookings", BOOKING_FIELDS, id, patch);
  if (update) await (await getDatabase()).execute(update.sql, update.values);
  return getBookingById(id);
}

function definedOnly<T extends object>(patch: T): Partial<T> {
  return Object.fromEntries(
    Object.entries(patch).filter(([, value]) => value !== undefined),
  ) as Partial<T>;
}

/**
 * Marks bookings paid. Every id is checked first: a missing one fails with
 * "Booking not found." and nothing is paid. The writes then land together.
 */
async function updateBookingsPaymentStatus(
  ids: readonly string[],
  paymentStatus: PaymentStatus,
  paymentMethod: PaymentMethod,
  split?: PaymentSplitAmounts | null,
): Promise<{ success: true; count: number }> {
  const bookings: Booking[] = [];
  for (const id of ids) {
    const booking = await getBookingById(id);
    if (!booking) throw new Error(BOOKING_NOT_FOUND);
    bookings.push(booking);
  }
  const statements: Statement[] = bookings.flatMap((booking) => {
    const cardAmount = hasValue(split?.cardAmount)
      ? String(split?.cardAmount)
      : paymentMethod === "card"
        ? bookingTotal(booking).toFixed(2)
        : "0";
    // Never null: the split parts and the action are always written.
    const update = buildUpdateById("bookings", BOOKING_FIELDS, booking.id, {
      paymentStatus,
      paymentMethod,
      cashAmount: split?.cashAmount ?? null,
      upiAmount: split?.upiAmount ?? null,
      lastPaymentAction: { cardAmount },
    });
    return update ? [update] : [];
  });
  await runAllOrNothing(await getDatabase(), statements);
  return { success: true, count: ids.length };
}

async function deleteBooking(id: string): Promise<void> {
  const db = await getDatabase();
  await db.execute("DELETE FROM bookings WHERE id = $1", [id]);
}

/** Promotions are never offered. */
async function checkPromotions(
  _category: string,
  _duration: string,
  _personCount: number,
): Promise<{ discount: null; bonus: null }> {
  return { discount: null, bonus: null };
}

export const bookingStorage = {
  getAllBookings,
  getActiveBookings,
  getBookingById,
  createBooking,
  updateBooking,
  updateBookingsPaymentStatus,
  deleteBooking,
  getAvailableSeats,
  checkPromotions,
};
