// The transactions table: history rows to one row per booking, the seats of
// one group booking archived together merged into one row, payment parts
// reconciled with what was paid for, newest archive first. Archive times
// count to the minute, as the table shows them. The payment cards, the CSV
// and the print report all add up these rows' parts.

import type { ReportsHistoryRow } from "@/data/storage/reports";
import {
  paymentShares,
  sharePartsByTotals,
  type PaymentParts,
  type ShareRow,
} from "@/shared/paymentShares";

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

/** One history row's parts, and whether its payment's reconciliation already made them. */
interface RowParts {
  parts: PaymentParts;
  settled: boolean;
}

const groupPaymentKey = (groupId: string, parts: PaymentParts) =>
  [groupId, parts.cashAmount, parts.upiAmount, parts.cardAmount].join("|");

/**
 * Each history row's own parts. The rows of one group that store the same
 * split parts are one payment, whatever their totals (food added after
 * paying, a seat gone from the period): its parts are reconciled once with
 * the rows' totals together and shared between the rows by their totals, so
 * they add up to the reconciled parts exactly however the rows are merged. A
 * split without a group gets its share of its payment, whose rows are told
 * apart by their totals (two walk-ins may store the same parts). Any other
 * method is the row's whole total in that method's part.
 */
function historyRowParts(rows: readonly ReportsHistoryRow[]): RowParts[] {
  const result: RowParts[] = rows.map((row) => ({
    parts: reportRowPaymentSplit(row),
    settled: false,
  }));
  const groupPayments = new Map<string, number[]>();
  const walkIns: ShareRow[] = rows.map((row, i) => {
    const parts = result[i]!.parts;
    if (methodOf(row) !== "split") return { paymentKey: null, total: 0, parts };
    if (row.groupId) {
      const key = groupPaymentKey(row.groupId, parts);
      const members = groupPayments.get(key);
      if (members) members.push(i);
      else groupPayments.set(key, [i]);
      return { paymentKey: null, total: 0, parts };
    }
    return {
      paymentKey: [parts.cashAmount, parts.upiAmount, parts.cardAmount].join("|"),
      total: rowTotal(row),
      parts,
    };
  });
  const walkInShares = paymentShares(walkIns);
  walkIns.forEach((row, i) => {
    if (row.paymentKey !== null) result[i]!.parts = walkInShares[i]!;
  });
  for (const members of groupPayments.values()) {
    const totals = members.map((i) => number0(rows[i]!.price) + number0(rows[i]!.foodAmount));
    const paid = reconcileParts(
      result[members[0]!]!.parts,
      totals.reduce((sum, total) => sum + total, 0),
    );
    const shares = sharePartsByTotals(paid, totals);
    members.forEach((i, position) => {
      result[i] = { parts: shares[position]!, settled: true };
    });
  }
  return result;
}

/** What a transaction row's parts are made of while its history rows are added. */
interface PartsTally {
  /** Parts already reconciled with their payments. */
  settled: PaymentParts;
  /** The other rows' parts and totals, reconciled together at the end. */
  open: PaymentParts;
  openTotal: number;
}

const noParts = (): PaymentParts => ({ cashAmount: 0, upiAmount: 0, cardAmount: 0 });

function addParts(target: PaymentParts, parts: PaymentParts): void {
  target.cashAmount += parts.cashAmount;
  target.upiAmount += parts.upiAmount;
  target.cardAmount += parts.cardAmount;
}

function tally(into: PartsTally, row: ReportsHistoryRow, parts: RowParts): void {
  if (parts.settled) {
    addParts(into.settled, parts.parts);
    return;
  }
  addParts(into.open, parts.parts);
  into.openTotal += number0(row.price) + number0(row.foodAmount);
}

function startRow(row: ReportsHistoryRow, archivedMs: number): TransactionRow {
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
  return made;
}

function merge(target: TransactionRow, row: ReportsHistoryRow): void {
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
  const tallies: PartsTally[] = [];
  // The rows made for each group id, oldest made first, so a merge looks only there.
  const byGroup = new Map<string, number[]>();
  kept.forEach((row, i) => {
    const archivedMs = archiveMinute(row.archivedAt);
    const candidates = row.groupId ? byGroup.get(row.groupId) : undefined;
    const at = candidates?.find(
      (t) => Math.abs(result[t]!.archivedMs - archivedMs) < MERGE_WINDOW_MS,
    );
    if (at !== undefined) {
      merge(result[at]!, row);
      tally(tallies[at]!, row, parts[i]!);
      return;
    }
    const made = result.push(startRow(row, archivedMs)) - 1;
    tallies.push({ settled: noParts(), open: noParts(), openTotal: 0 });
    tally(tallies[made]!, row, parts[i]!);
    if (row.groupId) {
      if (candidates) candidates.push(made);
      else byGroup.set(row.groupId, [made]);
    }
  });
  // A group split's parts are reconciled already; the row's other parts
  // are reconciled with their own rows' totals.
  result.forEach((row, r) => {
    const { settled, open, openTotal } = tallies[r]!;
    const own = reconcileParts(open, openTotal);
    row.cashAmount = toPaise(settled.cashAmount + own.cashAmount);
    row.upiAmount = toPaise(settled.upiAmount + own.upiAmount);
    row.cardAmount = toPaise(settled.cardAmount + own.cardAmount);
    row.paymentMethod = paymentLabel(row);
  });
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
