import type { SqlRow } from "../database";
import type {
  Booking,
  BookingHistoryEntry,
  BookingStatus,
  BookingTypeTag,
  FoodOrderLine,
  LastPaymentAction,
  PaymentMethod,
  PaymentStatus,
  SessionGroup,
} from "../records";
import {
  isRow,
  jsonList,
  jsonValue,
  numberOr,
  numberOrNull,
  text,
  textOrNull,
  toDateOrNow,
  toDateOrNull,
} from "./decode";

function lastPaymentAction(row: SqlRow): LastPaymentAction | null {
  const value = jsonValue<unknown>(row, "last_payment_action");
  return typeof value === "object" && value !== null && !Array.isArray(value)
    ? (value as LastPaymentAction)
    : null;
}

/** The columns bookings and booking_history share, from booking_code to bonus. */
function sharedBookingFields(row: SqlRow) {
  return {
    bookingCode: text(row, "booking_code"),
    groupId: textOrNull(row, "group_id"),
    groupCode: textOrNull(row, "group_code"),
    category: text(row, "category"),
    seatNumber: numberOr(row, "seat_number", 0),
    seatName: text(row, "seat_name"),
    customerName: text(row, "customer_name"),
    whatsappNumber: textOrNull(row, "whatsapp_number"),
    startTime: toDateOrNow(row.start_time),
    endTime: toDateOrNow(row.end_time),
    price: text(row, "price"),
    status: text(row, "status") as BookingStatus,
    bookingType: jsonList<BookingTypeTag>(row, "booking_type"),
    pausedRemainingTime: numberOrNull(row, "paused_remaining_time"),
    personCount: numberOr(row, "person_count", 1),
    paymentMethod: textOrNull(row, "payment_method") as PaymentMethod | null,
    cashAmount: textOrNull(row, "cash_amount"),
    upiAmount: textOrNull(row, "upi_amount"),
    paymentStatus: (textOrNull(row, "payment_status") ?? "unpaid") as PaymentStatus,
    lastPaymentAction: lastPaymentAction(row),
    foodOrders: jsonList<FoodOrderLine>(row, "food_orders"),
    originalPrice: textOrNull(row, "original_price"),
    discountApplied: textOrNull(row, "discount_applied"),
    bonusHoursApplied: textOrNull(row, "bonus_hours_applied"),
    promotionDetails: jsonValue<unknown>(row, "promotion_details"),
    isPromotionalDiscount: numberOr(row, "is_promotional_discount", 0),
    isPromotionalBonus: numberOr(row, "is_promotional_bonus", 0),
    manualDiscountPercentage: numberOrNull(row, "manual_discount_percentage"),
    manualFreeHours: textOrNull(row, "manual_free_hours"),
    discount: textOrNull(row, "discount"),
    bonus: textOrNull(row, "bonus"),
  };
}

export function mapBookingRow(row: SqlRow | null | undefined): Booking | null {
  if (!isRow(row)) return null;
  return {
    id: text(row, "id"),
    ...sharedBookingFields(row),
    createdAt: toDateOrNow(row.created_at),
  };
}

/** The card part of an archived payment: the stored action's, else the price of a card payment. */
function derivedCardAmount(row: SqlRow, action: LastPaymentAction | null): string | null {
  const stored = action?.cardAmount;
  if (stored !== undefined && stored !== null) return String(stored);
  if (textOrNull(row, "payment_method") === "card") return text(row, "price");
  return null;
}

export function mapBookingHistoryRow(row: SqlRow | null | undefined): BookingHistoryEntry | null {
  if (!isRow(row)) return null;
  const shared = sharedBookingFields(row);
  return {
    id: text(row, "id"),
    bookingId: text(row, "booking_id"),
    bookingCode: textOrNull(row, "booking_code"),
    groupId: shared.groupId,
    groupCode: shared.groupCode,
    category: shared.category,
    seatNumber: shared.seatNumber,
    seatName: shared.seatName,
    customerName: shared.customerName,
    whatsappNumber: shared.whatsappNumber,
    startTime: shared.startTime,
    endTime: shared.endTime,
    price: shared.price,
    status: shared.status,
    bookingType: shared.bookingType,
    pausedRemainingTime: shared.pausedRemainingTime,
    personCount: shared.personCount,
    paymentMethod: shared.paymentMethod,
    cashAmount: shared.cashAmount,
    upiAmount: shared.upiAmount,
    cardAmount: derivedCardAmount(row, shared.lastPaymentAction),
    paymentStatus: shared.paymentStatus,
    lastPaymentAction: shared.lastPaymentAction,
    foodOrders: shared.foodOrders,
    originalPrice: shared.originalPrice,
    discountApplied: shared.discountApplied,
    bonusHoursApplied: shared.bonusHoursApplied,
    promotionDetails: shared.promotionDetails,
    isPromotionalDiscount: shared.isPromotionalDiscount,
    isPromotionalBonus: shared.isPromotionalBonus,
    manualDiscountPercentage: shared.manualDiscountPercentage,
    manualFreeHours: shared.manualFreeHours,
    discount: shared.discount,
    bonus: shared.bonus,
    createdAt: toDateOrNow(row.created_at),
    archivedAt: toDateOrNull(row.archived_at),
  };
}

export function mapSessionGroupRow(row: SqlRow | null | undefined): SessionGroup | null {
  if (!isRow(row)) return null;
  return {
    id: text(row, "id"),
    groupCode: text(row, "group_code"),
    groupName: text(row, "group_name"),
    category: text(row, "category"),
    bookingType: jsonList<BookingTypeTag>(row, "booking_type"),
    createdAt: toDateOrNow(row.created_at),
  };
}
