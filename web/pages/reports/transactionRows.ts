// The transactions table: history rows to one row per booking, the seats of
// one group booking archived together merged into one row, payment parts
// reconciled with the row's total, newest archive first. Archive times count
// to the minute, as the table shows them.

import type { ReportsHistoryRow } from "@/data/storage/reports";
import { paymentShares, type PaymentParts, type ShareRow } from "@/shared/paymentShares";

export type { PaymentParts } from "@/shared/paymentShares";

export interface SeatDetail {
  seat: string;
  duration: string;
  /** The history row's id. */
  bookingId: string;
}

export interface TransactionRow {
  id: string;
  date: string;
  /** Archive time in ms, to the minute, for merging and ordering. */
  archivedMs: number;
  customerName: string;
  seats: string[];
  seatDetails: SeatDetail[];
  duration: string;
  sessionPrice: number;
  foodAmount: number;
  totalAmount: number;
  cashAmount: number;
  upiAmount: number;
  cardAmount: number;
  paymentMethod: "Cash" | "UPI" | "Card" | "Split" | null;
  paymentStatus: string;
  type: "Group" | "Individual";
  discountApplied: string | null;
  bonusHoursApplied: string | null;
  bookingIds: string[];
}

const number0 = (value: unknown): number => {
  const n = typeof value === "number" ? value : Number(value);
  return Number.isFinite(n) ? n : 0;
};

function storedPart(value: string | null): number {
  if (value === null || value.trim() === "") return 0;
  const n = Number(value);
  return Number.isFinite(n) && n > 0 ? n : 0;
}

/** Price plus food, not below 0. */
const rowTotal = (row: Pick<ReportsHistoryRow, "price" | "foodAmount">) =>
  Math.max(0, number0(row.price) + number0(row.foodAmount));

const methodOf = (row: Pick<ReportsHistoryRow, "paymentMethod">) =>
  (row.paymentMethod ?? "").trim().toLowerCase();

/**
 * One history row's parts. A split row carries its payment's stored parts
 * (the whole payment's; the table gives each row its share of them); any
 * other method is the row's whole total in that method's part.
 */
export function reportRowPaymentSplit(row: ReportsHistoryRow): PaymentParts {
  const total = rowTotal(row);
  const method = methodOf(row);
  if (method === "split") {
    return {
      cashAmount: storedPart(row.cashAmount),
      upiAmount: storedPart(row.upiAmount),
      cardAmount: storedPart(row.cardAmount),
    };
  }
  return {
    cashAmount: method === "cash" ? total : 0,
    upiAmount: method === "upi" || method === "upi_online" ? total : 0,
    cardAmount: method === "card" ? total : 0,
  };
}

/**
 * Fits the parts to the row's total: one method in use takes the whole
 * total; with several, the difference goes to card, else UPI, else cash.
 */
export function reconcileParts(parts: PaymentParts, totalAmount: number): PaymentParts {
  const total = Math.max(0, totalAmount);
  let cash = Math.max(0, parts.cashAmount);
  let upi = Math.max(0, parts.upiAmount);
  let card = Math.max(0, parts.cardAmount);
  const used = [cash > 0, upi > 0, card > 0].filter(Boolean).length;
  if (used === 1) {
    if (cash > 0) cash = total;
    else if (upi > 0) upi = total;
    else card = total;
  } else if (used > 1) {
    const difference = total - (cash + upi + card);
    if (Math.abs(difference) > 0.005) {
      if (card > 0) card = Math.max(0, card + difference);
      else if (upi > 0) upi = Math.max(0, upi + difference);
      else cash = Math.max(0, cash + difference);
    }
  }
  return { cashAmount: cash, upiAmount: upi, cardAmount: card };
}

export function paymentLabel(parts: PaymentParts): TransactionRow["paymentMethod"] {
  const used = [parts.cashAmount, parts.upiAmount, parts.cardAmount].filter((p) => p > 0).length;
  if (used > 1) return "Split";
  if (parts.cardAmount > 0) return "Card";
  if (parts.cashAmount > 0) return "Cash";
  if (parts.upiAmount > 0) return "UPI";
  return null;
}

const PLACEHOLDER = /^member\s+\d+$/i;
const MERGE_WINDOW_MS = 5 * 60_000;

function joinText(existing: string | null, added: string | null): string | null {
  if (!added) return existing;
  return existing ? `${existing}, ${added}` : added;
}

/** What the share rule needs of a history row: a split's payment is known by its group and parts. */
function shareRow(row: ReportsHistoryRow): ShareRow {
  const parts = reportRowPaymentSplit(row);
  const paymentKey =
    methodOf(row) === "split"
      ? [row.groupId ?? "", parts.cashAmount, parts.upiAmount, parts.cardAmount].join("|")
      : null;
  return { paymentKey, total: rowTotal(row), parts };
}

/**
 * Each history row's own parts: its share of its split payment, or its
 * whole total in the one method it was paid by.
 */
function historyRowParts(rows: readonly ReportsHistoryRow[]): PaymentParts[] {
  const share = rows.map(shareRow);
  const shares = paymentShares(share);
  return share.map((row, i) => (row.paymentKey === null ? row.parts : shares[i]!));
}

function addParts(target: TransactionRow, parts: PaymentParts): void {
  target.cashAmount += parts.cashAmount;
  target.upiAmount += parts.upiAmount;
  target.cardAmount += parts.cardAmount;
}

function startRow(row: ReportsHistoryRow, archivedMs: number, parts: PaymentParts): TransactionRow {
  const price = number0(row.price);
  const food = number0(row.foodAmount);
  const made: TransactionRow = {
    id: row.id,
    date: row.date,
    archivedMs,
    customerName: row.customerName,
    seats: [row.seatName],
    seatDetails: [{ seat: row.seatName, duration: row.duration, bookingId: row.id }],
    duration: row.duration,
    sessionPrice: price,
    foodAmount: food,
    totalAmount: price + food,
    cashAmount: 0,
    upiAmount: 0,
    cardAmount: 0,
    paymentMethod: null,
    paymentStatus: row.paymentStatus || "unpaid",
    type: row.groupId ? "Group" : "Individual",
    discountApplied: row.discountApplied || null,
    bonusHoursApplied: row.bonusHoursApplied || null,
    bookingIds: [row.id],
  };
  addParts(made, parts);
  return made;
}

function merge(target: TransactionRow, row: ReportsHistoryRow, parts: PaymentParts): void {
  const known = target.seatDetails.some(
    (d) => d.seat === row.seatName && d.duration === row.duration,
  );
  if (!known) {
    target.seats.push(row.seatName);
    target.seatDetails.push({ seat: row.seatName, duration: row.duration, bookingId: row.id });
  }
  if (target.duration !== row.duration) target.duration = "Mixed";
  if (PLACEHOLDER.test(target.customerName.trim()) && !PLACEHOLDER.test(row.customerName.trim())) {
    target.customerName = row.customerName;
  }
  target.bookingIds.push(row.id);
  const price = number0(row.price);
  const food = number0(row.foodAmount);
  target.sessionPrice += price;
  target.foodAmount += food;
  target.totalAmount += price + food;
  target.discountApplied = joinText(target.discountApplied, row.discountApplied);
  target.bonusHoursApplied = joinText(target.bonusHoursApplied, row.bonusHoursApplied);
  if (target.paymentStatus !== (row.paymentStatus || "unpaid")) target.paymentStatus = "Mixed";
  addParts(target, parts);
}

/**
 * The archive time to the minute, as the table shows it (NaN when
 * unreadable). Zone offsets are whole minutes, so the UTC minute is the
 * local one.
 */
export function archiveMinute(archivedAt: string): number {
  return Math.floor(Date.parse(archivedAt) / 60_000) * 60_000;
}

/** Paise, so that parts summed from shares show no float dust. */
const toPaise = (rupees: number) => Math.round(rupees * 100) / 100;

/** History rows (newest start first, every copy) to the table's rows. */
export function buildTransactionRows(rows: readonly ReportsHistoryRow[]): TransactionRow[] {
  const seen = new Set<string>();
  const kept = rows.filter((row) => {
    const key = row.bookingId || row.id;
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
  const parts = historyRowParts(kept);
  const result: TransactionRow[] = [];
  // The rows made for each group id, oldest made first, so a merge looks only there.
  const byGroup = new Map<string, TransactionRow[]>();
  kept.forEach((row, i) => {
    const archivedMs = archiveMinute(row.archivedAt);
    const candidates = row.groupId ? byGroup.get(row.groupId) : undefined;
    const target = candidates?.find((t) => Math.abs(t.archivedMs - archivedMs) < MERGE_WINDOW_MS);
    if (target) {
      merge(target, row, parts[i]!);
      return;
    }
    const made = startRow(row, archivedMs, parts[i]!);
    result.push(made);
    if (row.groupId) {
      if (candidates) candidates.push(made);
      else byGroup.set(row.groupId, [made]);
    }
  });
  for (const row of result) {
    const reconciled = reconcileParts(row, row.totalAmount);
    row.cashAmount = toPaise(reconciled.cashAmount);
    row.upiAmount = toPaise(reconciled.upiAmount);
    row.cardAmount = toPaise(reconciled.cardAmount);
    row.paymentMethod = paymentLabel(row);
  }
  // Newest archive first; a stable sort keeps equal minutes in the order built.
  return result.sort((a, b) => (b.archivedMs || 0) - (a.archivedMs || 0));
}

/** Rows whose name, date, seats, duration or method label hold the text (lower-cased, untrimmed). */
export function searchTransactions(
  rows: readonly TransactionRow[],
  search: string,
): TransactionRow[] {
  if (search.trim() === "") return [...rows];
  const needle = search.toLowerCase();
  const has = (text: string | null | undefined) => (text ?? "").toLowerCase().includes(needle);
  return rows.filter(
    (row) =>
      has(row.customerName) ||
      has(row.date) ||
      row.seats.some(has) ||
      has(row.duration) ||
      has(row.paymentMethod),
  );
}

export function paymentTotals(rows: readonly TransactionRow[]): PaymentParts {
  const sum = rows.reduce(
    (acc, row) => ({
      cashAmount: acc.cashAmount + row.cashAmount,
      upiAmount: acc.upiAmount + row.upiAmount,
      cardAmount: acc.cardAmount + row.cardAmount,
    }),
    { cashAmount: 0, upiAmount: 0, cardAmount: 0 },
  );
  return {
    cashAmount: toPaise(sum.cashAmount),
    upiAmount: toPaise(sum.upiAmount),
    cardAmount: toPaise(sum.cardAmount),
  };
}
