import { describe, expect, it } from "vitest";
import type { Expense } from "@/data/records";
import { UNREADABLE_FIELD } from "@/shared/fieldText";
import { AMOUNT_TOO_LARGE, NOT_A_NUMBER, TOO_MANY_DECIMALS } from "@/shared/moneyAmount";
import {
  displayOrder,
  emptyExpenseForm,
  expenseFormError,
  FILL_ALL_FIELDS,
  formatAmount,
  POSITIVE_AMOUNT,
  startOfPickedDay,
  totalOf,
  type ExpenseForm,
} from "./expenseLedger";

const expense = (id: string, date: string, amount = "10"): Expense => ({
  id,
  category: "Rent",
  description: id,
  amount,
  date: new Date(date),
  createdAt: new Date(date),
});

describe("expense ledger", () => {
  it("shows the newest first and keeps the storage order of equal dates", () => {
    const stored = [
      expense("b", "2025-01-05T10:00:00Z"),
      expense("old", "2024-12-31T10:00:00Z"),
      expense("c", "2025-01-05T10:00:00Z"),
      expense("new", "2025-02-01T10:00:00Z"),
    ];
    expect(displayOrder(stored).map((e) => e.id)).toEqual(["new", "b", "c", "old"]);
  });

  it("totals the amounts, an amount that is no number counting 0", () => {
    const expenses = [
      expense("a", "2025-01-01", "100"),
      expense("b", "2025-01-02", "250.5"),
      expense("c", "2025-01-03", "lots"),
    ];
    expect(totalOf(expenses).toFixed(2)).toBe("350.50");
    expect(formatAmount("lots")).toBe("₹NaN");
    expect(formatAmount("250.5")).toBe("₹250.50");
  });

  const now = new Date("2025-01-05T15:45:00+05:30");
  const filled: ExpenseForm = {
    category: "Rent",
    description: "January",
    amount: "100",
    date: now,
  };
  it.each<[string, Partial<ExpenseForm>, string | null]>([
    ["a complete form", {}, null],
    ["a small amount", { amount: "0.01" }, null],
    ["no category", { category: "" }, FILL_ALL_FIELDS],
    ["an empty description", { description: "" }, FILL_ALL_FIELDS],
    ["a blank description", { description: "  \n" }, FILL_ALL_FIELDS],
    ["no amount", { amount: "" }, FILL_ALL_FIELDS],
    ["no date", { date: null }, FILL_ALL_FIELDS],
    [
      "an empty description and a negative amount",
      { description: "", amount: "-5" },
      FILL_ALL_FIELDS,
    ],
    ["an amount of 0", { amount: "0" }, POSITIVE_AMOUNT],
    ["a negative amount", { amount: "-5" }, POSITIVE_AMOUNT],
    ["more than two decimals", { amount: "12.345" }, TOO_MANY_DECIMALS],
    [
      "an amount too large to keep to the paisa",
      { amount: "99999999999999999999" },
      AMOUNT_TOO_LARGE,
    ],
    ["an entry the number field could not read", { amount: UNREADABLE_FIELD }, NOT_A_NUMBER],
    ["an exponent", { amount: "1e3" }, NOT_A_NUMBER],
  ])("%s gives %j", (_case, changes, message) => {
    expect(expenseFormError({ ...filled, ...changes })).toBe(message);
  });

  it("a new form is empty and dated now, time of day kept; a picked day is its local midnight", () => {
    expect(emptyExpenseForm(now)).toEqual({ category: "", description: "", amount: "", date: now });
    const picked = startOfPickedDay(new Date(2025, 0, 5, 13, 20));
    expect([picked.getFullYear(), picked.getMonth(), picked.getDate(), picked.getHours()]).toEqual([
      2025, 0, 5, 0,
    ]);
    expect(picked.getMinutes() + picked.getSeconds() + picked.getMilliseconds()).toBe(0);
  });
});
