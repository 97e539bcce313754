import type { SqlRow } from "../database";
import type { LayoutColumn } from "../sqlTypes";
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
  OWN_JSON_CELLS,
  sharedJsonCells,
  type JsonCells,
  isRow,
  jsonList,
  numberOrNullOf,
  text,
  textOf,
  textOrNullOf,
  toDateOrNow,
  toDateOrNull,
} from "./decode";

/** The columns bookings and booking_history share, from the group id to bonus, in table order. */
const SHARED_COLUMNS = [
  "group_id",
  "group_code",
  "category",
  "seat_number",
  "seat_name",
  "customer_name",
  "whatsapp_number",
  "start_time",
  "end_time",
  "price",
  "status",
  "booking_type",
  "paused_remaining_time",
  "person_count",
  "payment_method",
  "cash_amount",
  "upi_amount",
  "payment_status",
  "last_payment_action",
  "food_orders",
  "original_price",
  "discount_applied",
  "bonus_hours_applied",
  "promotion_details",
  "is_promotional_discount",
  "is_promotional_bonus",
  "manual_discount_percentage",
  "manual_free_hours",
  "discount",
  "bonus",
] as const;

/** The 33 columns of bookings, in their declared order. */
export const BOOKING_COLUMNS = ["id", "booking_code", ...SHARED_COLUMNS, "created_at"] as const;

/** The 35 columns of booking_history, in their declared order. */
export const BOOKING_HISTORY_COLUMNS = [
  "id",
  "booking_id",
  "booking_code",
  ...SHARED_COLUMNS,
  "created_at",
  "archived_at",
] as const;

type Positions<C extends readonly string[]> = { readonly [K in C[number]]: number };

// Built in one go: an object given its 35 names one by one ends up a hash
// table, and every row the mappers read would look each position up in it.
function positions<const C extends readonly string[]>(columns: C): Positions<C> {
  return Object.freeze(
    Object.fromEntries(columns.map((column, index) => [column, index])),
  ) as Positions<C>;
}

// Positions of each column in the value lists the mappers below read.
const B = positions(BOOKING_COLUMNS);
const H = positions(BOOKING_HISTORY_COLUMNS);

/** A row object as the value list of `columns` (missing columns read as undefined). */
function valuesOf(row: SqlRow, columns: readonly string[]): unknown[] {
  return columns.map((column) => row[column]);
}

function lastPaymentActionOf(
  value: unknown,
  cells: JsonCells = OWN_JSON_CELLS,
): LastPaymentAction | null {
  const parsed = cells.valueOf<unknown>(value);
  return typeof parsed === "object" && parsed !== null && !Array.isArray(parsed)
    ? (parsed as LastPaymentAction)
    : null;
}

/**
 * A bookings row given as the values of BOOKING_COLUMNS in that order (what
 * a large read receives), without an object per row in between.
 */
export function mapBookingValues(v: readonly unknown[]): Booking {
  return bookingOf(v, OWN_JSON_CELLS);
}

/**
 * A mapper like mapBookingValues for the rows of one read, whose bookings
 * share the value parsed from equal JSON texts (see sharedJsonCells; a
 * booking's JSON values are read-only).
 */
export function bookingValuesMapper(): (v: readonly unknown[]) => Booking {
  const cells = sharedJsonCells();
  return (v) => bookingOf(v, cells);
}

function bookingOf(v: readonly unknown[], cells: JsonCells): Booking {
  return {
    id: textOf(v[B.id]),
    bookingCode: textOf(v[B.booking_code]),
    groupId: textOrNullOf(v[B.group_id]),
    groupCode: textOrNullOf(v[B.group_code]),
    category: textOf(v[B.category]),
    seatNumber: numberOrNullOf(v[B.seat_number]) ?? 0,
    seatName: textOf(v[B.seat_name]),
    customerName: textOf(v[B.customer_name]),
    whatsappNumber: textOrNullOf(v[B.whatsapp_number]),
    startTime: toDateOrNow(v[B.start_time]),
    endTime: toDateOrNow(v[B.end_time]),
    price: textOf(v[B.price]),
    status: textOf(v[B.status]) as BookingStatus,
    bookingType: cells.listOf<BookingTypeTag>(v[B.booking_type]),
    pausedRemainingTime: numberOrNullOf(v[B.paused_remaining_time]),
    personCount: numberOrNullOf(v[B.person_count]) ?? 1,
    paymentMethod: textOrNullOf(v[B.payment_method]) as PaymentMethod | null,
    cashAmount: textOrNullOf(v[B.cash_amount]),
    upiAmount: textOrNullOf(v[B.upi_amount]),
    paymentStatus: (textOrNullOf(v[B.payment_status]) ?? "unpaid") as PaymentStatus,
    lastPaymentAction: lastPaymentActionOf(v[B.last_payment_action], cells),
    foodOrders: cells.listOf<FoodOrderLine>(v[B.food_orders]),
    originalPrice: textOrNullOf(v[B.original_price]),
    discountApplied: textOrNullOf(v[B.discount_applied]),
    bonusHoursApplied: textOrNullOf(v[B.bonus_hours_applied]),
    promotionDetails: cells.valueOf<unknown>(v[B.promotion_details]),
    isPromotionalDiscount: numberOrNullOf(v[B.is_promotional_discount]) ?? 0,
    isPromotionalBonus: numberOrNullOf(v[B.is_promotional_bonus]) ?? 0,
    manualDiscountPercentage: numberOrNullOf(v[B.manual_discount_percentage]),
    manualFreeHours: textOrNullOf(v[B.manual_free_hours]),
    discount: textOrNullOf(v[B.discount]),
    bonus: textOrNullOf(v[B.bonus]),
    createdAt: toDateOrNow(v[B.created_at]),
  };
}

/** A column of one read with each of its values decoded once. */
interface Decoded<T> {
  readonly values: readonly T[];
  readonly index: readonly number[];
}

/**
 * The column with each value decoded. A column whose values all decode to
 * themselves (texts read as text, numbers as numbers, most of a large read)
 * keeps its own list: no copy of every row's value per column.
 */
function decoded<T>(column: LayoutColumn, decode: (value: unknown) => T): Decoded<T> {
  const { values } = column;
  let copy: T[] | null = null;
  for (let i = 0; i < values.length; i += 1) {
    const value = values[i];
    const decodedValue = decode(value);
    if (copy) copy[i] = decodedValue;
    else if (decodedValue !== value) {
      copy = values.slice(0, i) as T[];
      copy.push(decodedValue);
    }
  }
  return { values: copy ?? (values as readonly T[]), index: column.index };
}

/** A time column's values as milliseconds, NaN for a value that reads as no time. */
function decodedTimes(column: LayoutColumn): Decoded<number> {
  return decoded(column, (value) =>
    column.listsTimes && typeof value === "number"
      ? value
      : (toDateOrNull(value)?.getTime() ?? Number.NaN),
  );
}

/** Row r's time as a Date of its own, the current time when it has none (as toDateOrNow). */
function dateAt(column: Decoded<number>, r: number): Date {
  const ms = column.values[column.index[r]!]!;
  return ms === ms ? new Date(ms) : new Date();
}

function at<T>(column: Decoded<T>, r: number): T {
  return column.values[column.index[r]!] as T;
}

/** The columns a live booking and an archived copy share, by name. */
type SharedColumnName = Extract<
  (typeof BOOKING_COLUMNS)[number],
  (typeof BOOKING_HISTORY_COLUMNS)[number]
>;

/**
 * Each column both tables share decoded once per distinct value, as the
 * row mappers read it, with the value parsed from equal JSON texts shared
 * through `cells`. The booking code is not among them: a live booking
 * always has one, an archived copy may not.
 */
function decodedBookingColumns(column: (name: SharedColumnName) => LayoutColumn, cells: JsonCells) {
  const text = (name: SharedColumnName) => decoded(column(name), textOf);
  const textOrNull = (name: SharedColumnName) => decoded(column(name), textOrNullOf);
  const numberOrNull = (name: SharedColumnName) => decoded(column(name), numberOrNullOf);
  const numberOr = (name: SharedColumnName, fallback: number) =>
    decoded(column(name), (value) => numberOrNullOf(value) ?? fallback);
  return {
    id: text("id"),
    groupId: textOrNull("group_id"),
    groupCode: textOrNull("group_code"),
    category: text("category"),
    seatNumber: numberOr("seat_number", 0),
    seatName: text("seat_name"),
    customerName: text("customer_name"),
    whatsappNumber: textOrNull("whatsapp_number"),
    startTime: decodedTimes(column("start_time")),
    endTime: decodedTimes(column("end_time")),
    price: text("price"),
    status: text("status") as Decoded<BookingStatus>,
    bookingType: decoded(column("booking_type"), (v) => cells.listOf<BookingTypeTag>(v)),
    pausedRemainingTime: numberOrNull("paused_remaining_time"),
    personCount: numberOr("person_count", 1),
    paymentMethod: textOrNull("payment_method") as Decoded<PaymentMethod | null>,
    cashAmount: textOrNull("cash_amount"),
    upiAmount: textOrNull("upi_amount"),
    paymentStatus: decoded(
      column("payment_status"),
      (v) => (textOrNullOf(v) ?? "unpaid") as PaymentStatus,
    ),
    lastPaymentAction: decoded(column("last_payment_action"), (v) => lastPaymentActionOf(v, cells)),
    foodOrders: decoded(column("food_orders"), (v) => cells.listOf<FoodOrderLine>(v)),
    originalPrice: textOrNull("original_price"),
    discountApplied: textOrNull("discount_applied"),
    bonusHoursApplied: textOrNull("bonus_hours_applied"),
    promotionDetails: decoded(column("promotion_details"), (v) => cells.valueOf<unknown>(v)),
    isPromotionalDiscount: numberOr("is_promotional_discount", 0),
    isPromotionalBonus: numberOr("is_promotional_bonus", 0),
    manualDiscountPercentage: numberOrNull("manual_discount_percentage"),
    manualFreeHours: textOrNull("manual_free_hours"),
    discount: textOrNull("discount"),
    bonus: textOrNull("bonus"),
    createdAt: decodedTimes(column("created_at")),
  };
}

/**
 * The bookings of one read given column by column (the columns of
 * BOOKING_COLUMNS in that order), in the order of the row positions in
 * `order`: each booking as mapBookingValues makes it from its row, with the
 * value parsed from equal JSON texts shared as by bookingValuesMapper.
 */
export function bookingsFromColumns(
  columns: readonly LayoutColumn[],
  order: readonly number[],
): Booking[] {
  const cells = sharedJsonCells();
  const column = (name: (typeof BOOKING_COLUMNS)[number]) => columns[B[name]]!;
  const shared = decodedBookingColumns(column, cells);
  const bookingCode = decoded(column("booking_code"), textOf);

  const bookings = new Array<Booking>(order.length);
  for (let k = 0; k < order.length; k += 1) {
    const r = order[k]!;
    bookings[k] = {
      id: at(shared.id, r),
      bookingCode: at(bookingCode, r),
      groupId: at(shared.groupId, r),
      groupCode: at(shared.groupCode, r),
      category: at(shared.category, r),
      seatNumber: at(shared.seatNumber, r),
      seatName: at(shared.seatName, r),
      customerName: at(shared.customerName, r),
      whatsappNumber: at(shared.whatsappNumber, r),
      startTime: dateAt(shared.startTime, r),
      endTime: dateAt(shared.endTime, r),
      price: at(shared.price, r),
      status: at(shared.status, r),
      bookingType: at(shared.bookingType, r),
      pausedRemainingTime: at(shared.pausedRemainingTime, r),
      personCount: at(shared.personCount, r),
      paymentMethod: at(shared.paymentMethod, r),
      cashAmount: at(shared.cashAmount, r),
      upiAmount: at(shared.upiAmount, r),
      paymentStatus: at(shared.paymentStatus, r),
      lastPaymentAction: at(shared.lastPaymentAction, r),
      foodOrders: at(shared.foodOrders, r),
      originalPrice: at(shared.originalPrice, r),
      discountApplied: at(shared.discountApplied, r),
      bonusHoursApplied: at(shared.bonusHoursApplied, r),
      promotionDetails: at(shared.promotionDetails, r),
      isPromotionalDiscount: at(shared.isPromotionalDiscount, r),
      isPromotionalBonus: at(shared.isPromotionalBonus, r),
      manualDiscountPercentage: at(shared.manualDiscountPercentage, r),
      manualFreeHours: at(shared.manualFreeHours, r),
      discount: at(shared.discount, r),
      bonus: at(shared.bonus, r),
      createdAt: dateAt(shared.createdAt, r),
    };
  }
  return bookings;
}

export function mapBookingRow(row: SqlRow | null | undefined): Booking | null {
  if (!isRow(row)) return null;
  return mapBookingValues(valuesOf(row, BOOKING_COLUMNS));
}

/** The card part of an archived payment: the stored action's, else the price of a card payment. */
function derivedCardAmount(
  paymentMethod: string | null,
  price: string,
  action: LastPaymentAction | null,
): string | null {
  const stored = action?.cardAmount;
  if (stored !== undefined && stored !== null) return String(stored);
  if (paymentMethod === "card") return price;
  return null;
}

/**
 * A booking_history row given as the values of BOOKING_HISTORY_COLUMNS in
 * that order (what the history readers receive).
 */
export function mapBookingHistoryValues(v: readonly unknown[]): BookingHistoryEntry {
  return historyEntryOf(v, OWN_JSON_CELLS);
}

function historyEntryOf(v: readonly unknown[], cells: JsonCells): BookingHistoryEntry {
  const price = textOf(v[H.price]);
  const paymentMethod = textOrNullOf(v[H.payment_method]);
  const lastPaymentAction = lastPaymentActionOf(v[H.last_payment_action], cells);
  return {
    id: textOf(v[H.id]),
    bookingId: textOf(v[H.booking_id]),
    bookingCode: textOrNullOf(v[H.booking_code]),
    groupId: textOrNullOf(v[H.group_id]),
    groupCode: textOrNullOf(v[H.group_code]),
    category: textOf(v[H.category]),
    seatNumber: numberOrNullOf(v[H.seat_number]) ?? 0,
    seatName: textOf(v[H.seat_name]),
    customerName: textOf(v[H.customer_name]),
    whatsappNumber: textOrNullOf(v[H.whatsapp_number]),
    startTime: toDateOrNow(v[H.start_time]),
    endTime: toDateOrNow(v[H.end_time]),
    price,
    status: textOf(v[H.status]) as BookingStatus,
    bookingType: cells.listOf<BookingTypeTag>(v[H.booking_type]),
    pausedRemainingTime: numberOrNullOf(v[H.paused_remaining_time]),
    personCount: numberOrNullOf(v[H.person_count]) ?? 1,
    paymentMethod: paymentMethod as PaymentMethod | null,
    cashAmount: textOrNullOf(v[H.cash_amount]),
    upiAmount: textOrNullOf(v[H.upi_amount]),
    cardAmount: derivedCardAmount(paymentMethod, price, lastPaymentAction),
    paymentStatus: (textOrNullOf(v[H.payment_status]) ?? "unpaid") as PaymentStatus,
    lastPaymentAction,
    foodOrders: cells.listOf<FoodOrderLine>(v[H.food_orders]),
    originalPrice: textOrNullOf(v[H.original_price]),
    discountApplied: textOrNullOf(v[H.discount_applied]),
    bonusHoursApplied: textOrNullOf(v[H.bonus_hours_applied]),
    promotionDetails: cells.valueOf<unknown>(v[H.promotion_details]),
    isPromotionalDiscount: numberOrNullOf(v[H.is_promotional_discount]) ?? 0,
    isPromotionalBonus: numberOrNullOf(v[H.is_promotional_bonus]) ?? 0,
    manualDiscountPercentage: numberOrNullOf(v[H.manual_discount_percentage]),
    manualFreeHours: textOrNullOf(v[H.manual_free_hours]),
    discount: textOrNullOf(v[H.discount]),
    bonus: textOrNullOf(v[H.bonus]),
    createdAt: toDateOrNow(v[H.created_at]),
    archivedAt: toDateOrNull(v[H.archived_at]),
  };
}

/** Row r's time as a Date of its own, null when it has none (as toDateOrNull). */
function dateOrNullAt(column: Decoded<number>, r: number): Date | null {
  const ms = column.values[column.index[r]!]!;
  return ms === ms ? new Date(ms) : null;
}

/**
 * The mapping of one history read, whose entries share the value parsed
 * from equal JSON texts (see sharedJsonCells; an entry's JSON values are
 * read-only): `columns` maps the
 * rows of a chunk given column by column (the columns of
 * BOOKING_HISTORY_COLUMNS in that order; columns after them are not read),
 * each entry as mapBookingHistoryValues makes it from its row; `values`
 * maps one row given as its list of values.
 */
export function bookingHistoryColumnsMapper(): {
  columns(columns: readonly LayoutColumn[], count: number): BookingHistoryEntry[];
  values(v: readonly unknown[]): BookingHistoryEntry;
} {
  const cells = sharedJsonCells();
  return {
    columns: (columns, count) => historyEntriesFromColumns(columns, count, cells),
    values: (v) => historyEntryOf(v, cells),
  };
}

function historyEntriesFromColumns(
  columns: readonly LayoutColumn[],
  count: number,
  cells: JsonCells,
): BookingHistoryEntry[] {
  type Name = (typeof BOOKING_HISTORY_COLUMNS)[number];
  const column = (name: Name) => columns[H[name]]!;
  const shared = decodedBookingColumns(column, cells);
  const bookingId = decoded(column("booking_id"), textOf);
  const bookingCode = decoded(column("booking_code"), textOrNullOf);
  const archivedAt = decodedTimes(column("archived_at"));

  const entries = new Array<BookingHistoryEntry>(count);
  for (let r = 0; r < count; r += 1) {
    const rowPrice = at(shared.price, r);
    const rowPaymentMethod = at(shared.paymentMethod, r);
    const rowLastPaymentAction = at(shared.lastPaymentAction, r);
    entries[r] = {
      id: at(shared.id, r),
      bookingId: at(bookingId, r),
      bookingCode: at(bookingCode, r),
      groupId: at(shared.groupId, r),
      groupCode: at(shared.groupCode, r),
      category: at(shared.category, r),
      seatNumber: at(shared.seatNumber, r),
      seatName: at(shared.seatName, r),
      customerName: at(shared.customerName, r),
      whatsappNumber: at(shared.whatsappNumber, r),
      startTime: dateAt(shared.startTime, r),
      endTime: dateAt(shared.endTime, r),
      price: rowPrice,
      status: at(shared.status, r),
      bookingType: at(shared.bookingType, r),
      pausedRemainingTime: at(shared.pausedRemainingTime, r),
      personCount: at(shared.personCount, r),
      paymentMethod: rowPaymentMethod,
      cashAmount: at(shared.cashAmount, r),
      upiAmount: at(shared.upiAmount, r),
      cardAmount: derivedCardAmount(rowPaymentMethod, rowPrice, rowLastPaymentAction),
      paymentStatus: at(shared.paymentStatus, r),
      lastPaymentAction: rowLastPaymentAction,
      foodOrders: at(shared.foodOrders, r),
      originalPrice: at(shared.originalPrice, r),
      discountApplied: at(shared.discountApplied, r),
      bonusHoursApplied: at(shared.bonusHoursApplied, r),
      promotionDetails: at(shared.promotionDetails, r),
      isPromotionalDiscount: at(shared.isPromotionalDiscount, r),
      isPromotionalBonus: at(shared.isPromotionalBonus, r),
      manualDiscountPercentage: at(shared.manualDiscountPercentage, r),
      manualFreeHours: at(shared.manualFreeHours, r),
      discount: at(shared.discount, r),
      bonus: at(shared.bonus, r),
      createdAt: dateAt(shared.createdAt, r),
      archivedAt: dateOrNullAt(archivedAt, r),
    };
  }
  return entries;
}

export function mapBookingHistoryRow(row: SqlRow | null | undefined): BookingHistoryEntry | null {
  if (!isRow(row)) return null;
  return mapBookingHistoryValues(valuesOf(row, BOOKING_HISTORY_COLUMNS));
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
