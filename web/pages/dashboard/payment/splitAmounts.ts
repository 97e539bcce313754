// The split dialog's amounts: the UPI part is what cash and card leave of
// the total, and the three parts must add up to the total within a paisa.

import { checkMoneyAmount } from "@/shared/moneyAmount";
import type { ToastFields } from "@/ui/toast-store";

/** A field's number; blank or invalid count as 0 (the UPI remainder and the sums shown). */
export function amountOf(text: string): number {
  const n = Number(text);
  return text.trim() !== "" && Number.isFinite(n) ? n : 0;
}

/** The remaining amount with two decimals, never below 0. */
export function remainingUpi(total: number, cash: string, card: string): string {
  return Math.max(0, total - amountOf(cash) - amountOf(card)).toFixed(2);
}

/** Two decimals with a trailing ".00" dropped. */
export function displayAmount(amount: number): string {
  const text = (Number.isFinite(amount) ? amount : 0).toFixed(2);
  return text.endsWith(".00") ? text.slice(0, -3) : text;
}

export interface SplitParts {
  cashAmount: string;
  upiAmount: string;
  cardAmount: string;
}

/** The parts to write, or the toast that refuses them. */
export function checkSplit(
  total: number,
  cashText: string,
  upiText: string,
  cardText: string,
): { ok: true; parts: SplitParts } | { ok: false; toast: ToastFields } {
  const cash = amountOf(cashText);
  const upi = amountOf(upiText);
  const card = amountOf(cardText);
  const refuse = (title: string, description: string) => ({
    ok: false as const,
    toast: { title, description, variant: "destructive" as const },
  });
  // What staff typed must be read as typed before it is recorded: an entry
  // the field cannot read, or one with more than two decimals, would
  // otherwise count as 0 and be recorded as UPI, or be rounded apart from
  // the remainder worked out beside it.
  for (const [label, text] of [
    ["Cash amount", cashText],
    ["Card amount", cardText],
  ] as const) {
    if (text.trim() === "") continue;
    const check = checkMoneyAmount(text);
    if (!check.ok) return refuse("Invalid Amounts", `${label}: ${check.message}`);
  }
  if (cash < 0 || upi < 0 || card < 0)
    return refuse("Invalid Amounts", "Amounts cannot be negative");
  if (Math.abs(cash + upi + card - total) > 0.01 + 1e-9) {
    return refuse(
      "Amount Mismatch",
      `Cash (₹${displayAmount(cash)}) + UPI (₹${displayAmount(upi)}) + Card (₹${displayAmount(card)}) must equal Total (₹${displayAmount(total)})`,
    );
  }
  if (cash === 0 && upi === 0 && card === 0)
    return refuse("No Payment", "Please enter payment amounts");
  return {
    ok: true,
    parts: { cashAmount: cash.toFixed(2), upiAmount: upi.toFixed(2), cardAmount: card.toFixed(2) },
  };
}
