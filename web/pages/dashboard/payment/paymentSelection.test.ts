import { describe, expect, it } from "vitest";
import { UNREADABLE_FIELD } from "@/shared/fieldText";
import {
  canSelect,
  canSplit,
  checkPaymentSelection,
  customerSummaries,
  selectedBookings,
} from "./paymentSelection";
import { checkSplit, displayAmount, remainingUpi } from "./splitAmounts";

const b = (id: string, groupId: string | null = null) => ({ id, groupId });
const a1 = b("a1", "A");
const a2 = b("a2", "A");
const b1 = b("b1", "B");
const solo = b("s1");
const solo2 = b("s2");

describe("selection rules", () => {
  it.each([
    ["a grouped booking beside another group", b1, [a1], "Select one group at a time"],
    ["a grouped booking beside an individual one", a1, [solo], "Select one group at a time"],
    ["an individual booking beside a group", solo, [a1], "Select one group or individuals"],
    ["the rest of the same group", a2, [a1], null],
    ["individuals together", solo2, [solo], null],
    ["the first booking", a1, [], null],
  ])("%s", (_, booking, selected, refusal) => {
    const result = canSelect(booking, selected);
    expect(result.ok ? null : result.toast.title).toBe(refusal);
  });

  it.each([
    [[a1, b1], "Select one group at a time"],
    [[a1, solo], "Mixed selection not allowed"],
    [[a1, a2], null],
    [[solo, solo2], null],
  ])("payment check of %j", (selected, refusal) => {
    const result = checkPaymentSelection(selected);
    expect(result.ok ? null : result.toast.title).toBe(refusal);
    if (!result.ok) expect(result.toast.variant).toBe("destructive");
  });

  it("drops vanished ids and keeps selection order", () => {
    expect(selectedBookings(["s2", "gone", "a1"], [a1, solo2, solo]).map((x) => x.id)).toEqual([
      "s2",
      "a1",
    ]);
  });

  it.each([
    [[solo], true],
    [[a1, a2], true],
    [[a1], true],
    [[solo, solo2], false],
    [[a1, b1], false],
    [[], false],
  ])("split for %j: %s", (selected, allowed) => {
    expect(canSplit(selected, [a1, a2, b1, solo, solo2])).toBe(allowed);
  });

  it("refuses a split over part of a larger group", () => {
    expect(canSplit([a1, a2], [a1, a2, b("a3", "A")])).toBe(false);
  });

  it("sums per customer in order of first appearance", () => {
    const rows = [
      { customerName: "Ravi", seatName: "PC-1", price: "100", foodOrders: null },
      { customerName: "Asha", seatName: "PC-2", price: "50.4", foodOrders: null },
      {
        customerName: "Ravi",
        seatName: "PC-3",
        price: "100",
        foodOrders: [{ foodId: "t", foodName: "Tea", price: "10", quantity: 3 }],
      },
    ];
    expect(customerSummaries(rows)).toEqual([
      { customerName: "Ravi", amount: 230, seats: ["PC-1", "PC-3"] },
      { customerName: "Asha", amount: 50.4, seats: ["PC-2"] },
    ]);
  });
});

describe("split amounts", () => {
  it("leaves UPI the remainder, never below zero", () => {
    expect(remainingUpi(250, "100", "50")).toBe("100.00");
    expect(remainingUpi(250, "100", "200")).toBe("0.00");
    expect(remainingUpi(250, "", "abc")).toBe("250.00");
    expect(displayAmount(250)).toBe("250");
    expect(displayAmount(99.5)).toBe("99.50");
  });

  it.each([
    [250, "100", "100", "50", null],
    [250, "100", "100.01", "50", null],
    [250, "100", "0", "200", "Amount Mismatch"],
    [250, "100", "100.02", "50", "Amount Mismatch"],
    [250, "-50", "250", "50", "Invalid Amounts"],
    [0, "", "", "", "No Payment"],
    // An entry the field could not read, or one finer than a paisa, is not
    // recorded as 0 cash with the whole total as UPI, nor rounded.
    [250, UNREADABLE_FIELD, "250.00", "", "Invalid Amounts"],
    [250, "", "250.00", UNREADABLE_FIELD, "Invalid Amounts"],
    [250, "100.005", "99.99", "50", "Invalid Amounts"],
    [250, "1e2", "100.00", "50", "Invalid Amounts"],
  ])("total %d with %s / %s / %s", (total, cash, upi, card, refusal) => {
    const result = checkSplit(total, cash, upi, card);
    expect(result.ok ? null : result.toast.title).toBe(refusal);
  });

  it("writes two-decimal parts and names the parts in a mismatch", () => {
    expect(checkSplit(250, "100", "100", "50")).toEqual({
      ok: true,
      parts: { cashAmount: "100.00", upiAmount: "100.00", cardAmount: "50.00" },
    });
    const mismatch = checkSplit(250, "100", "0", "200");
    expect(mismatch.ok ? "" : mismatch.toast.description).toBe(
      "Cash (₹100) + UPI (₹0) + Card (₹200) must equal Total (₹250)",
    );
    const unreadable = checkSplit(250, "", "250.00", UNREADABLE_FIELD);
    expect(unreadable.ok ? "" : unreadable.toast.description).toBe(
      "Card amount: Please enter the amount as a number, such as 250 or 99.50",
    );
  });
});
