import type { FoodOrderLine, LastPaymentAction } from "./jsonValues";

export interface PaymentSplit {
  cashAmount: number;
  upiAmount: number;
  cardAmount: number;
  totalAmount: number;
}

/** The fields of a booking or history entry that the split reads. */
export interface PaymentSplitSource {
  price?: unknown;
  foodOrders?: readonly Partial<FoodOrderLine>[] | null;
  paymentMethod?: string | null;
  cashAmount?: unknown;
  upiAmount?: unknown;
  cardAmount?: unknown;
  lastPaymentAction?: LastPaymentAction | null;
}

function parseOr(value: unknown, fallback: number): number {
  if (value === null || value === undefined) return fallback;
  const parsed = typeof value === "number" ? value : Number.parseFloat(String(value));
  return Number.isFinite(parsed) ? parsed : fallback;
}

function readPart(value: unknown): number {
  if (value === null || value === undefined) return Number.NaN;
  if (typeof value === "string" && value.trim() === "") return Number.NaN;
  return typeof value === "number" ? value : Number(value);
}

/** Food total of a list of lines: price x quantity (missing, zero or unreadable quantity: 1). */
export function foodOrdersTotal(
  lines: readonly Partial<FoodOrderLine>[] | null | undefined,
): number {
  let total = 0;
  for (const line of lines ?? []) {
    const quantity = parseOr(line?.quantity, 1) || 1;
    total += parseOr(line?.price, 0) * quantity;
  }
  return total;
}

/** A booking's amount due: its price (never below 0) plus its food lines. */
export function bookingTotal(source: Pick<PaymentSplitSource, "price" | "foodOrders">): number {
  return Math.max(0, parseOr(source.price, 0)) + foodOrdersTotal(source.foodOrders);
}

/**
 * The cash, UPI and card parts of a payment. A missing or negative part
 * becomes the total for the matching method; parts above the total are
 * scaled down unless the method is "split". No rounding.
 */
export function normalizePaymentSplit(source: PaymentSplitSource): PaymentSplit {
  const totalAmount = bookingTotal(source);
  const method = source.paymentMethod ?? "";
  const rawCard =
    source.cardAmount !== undefined && source.cardAmount !== null
      ? source.cardAmount
      : source.lastPaymentAction?.cardAmount;
  const settle = (value: number, own: string) =>
    Number.isFinite(value) && value >= 0 ? value : method === own ? totalAmount : 0;

  let cashAmount = settle(readPart(source.cashAmount), "cash");
  let upiAmount = settle(readPart(source.upiAmount), "upi_online");
  let cardAmount = settle(readPart(rawCard), "card");

  const sum = cashAmount + upiAmount + cardAmount;
  if (method.toLowerCase() !== "split" && sum > totalAmount && sum > 0) {
    const scale = totalAmount / sum;
    cashAmount *= scale;
    upiAmount *= scale;
    cardAmount *= scale;
  }
  return { cashAmount, upiAmount, cardAmount, totalAmount };
}
