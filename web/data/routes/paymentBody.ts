// Checks on the bodies of the two payment routes. A bad body is refused with
// a clear message before anything is written.

import { PAYMENT_METHODS, PAYMENT_STATUSES } from "../valueSets";
import { objectBody } from "./requestBody";

function bookingIds(value: unknown): string[] {
  if (
    !Array.isArray(value) ||
    value.length === 0 ||
    !value.every((id) => typeof id === "string" && id.trim() !== "")
  ) {
    throw new Error("Choose at least one booking to take the payment for.");
  }
  return value as string[];
}

function known<T extends string>(value: unknown, allowed: readonly T[], what: string): T {
  if (typeof value !== "string" || !(allowed as readonly string[]).includes(value)) {
    throw new Error(`Unknown payment ${what}: ${String(value)}.`);
  }
  return value as T;
}

/** An amount as text: absent or empty stays undefined; otherwise a number of 0 or more. */
function amount(value: unknown): string | undefined {
  if (value === undefined || value === null || value === "") return undefined;
  const n = typeof value === "number" ? value : typeof value === "string" ? Number(value) : NaN;
  if (!Number.isFinite(n) || n < 0) {
    throw new Error("Payment amounts must be numbers of zero or more.");
  }
  return typeof value === "string" ? value.trim() : String(value);
}

export interface PaymentStatusBody {
  bookingIds: string[];
  paymentStatus: string;
  paymentMethod: string;
}

export function readPaymentStatusBody(body: unknown): PaymentStatusBody {
  const fields = objectBody(body);
  return {
    bookingIds: bookingIds(fields.bookingIds),
    paymentStatus: known(fields.paymentStatus, PAYMENT_STATUSES, "status"),
    paymentMethod: known(fields.paymentMethod, PAYMENT_METHODS, "method"),
  };
}

export interface SplitPaymentBody {
  bookingIds: string[];
  cashAmount: string | undefined;
  upiAmount: string | undefined;
  /** "0" when the body gives none. */
  cardAmount: string;
}

export function readSplitPaymentBody(body: unknown): SplitPaymentBody {
  const fields = objectBody(body);
  return {
    bookingIds: bookingIds(fields.bookingIds),
    cashAmount: amount(fields.cashAmount),
    upiAmount: amount(fields.upiAmount),
    cardAmount: amount(fields.cardAmount) ?? "0",
  };
}
