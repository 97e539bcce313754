// The expense ledger as the page shows it: display order, the total, and the
// form shared by the add and the edit dialog with its checks.

import type { Expense } from "@/data/records";
import { checkMoneyAmount } from "@/shared/moneyAmount";

export interface ExpenseForm {
  category: string;
  description: string;
  amount: string;
  date: Date | null;
}

export interface ExpenseBody {
  category: string;
  description: string;
  amount: string;
  date: Date;
}

export const FILL_ALL_FIELDS = "Please fill in all fields";
export const POSITIVE_AMOUNT = "Please enter a valid positive amount";

/** Newest date first; expenses of the same date keep the order they came in. */
export function displayOrder(expenses: readonly Expense[]): Expense[] {
  return [...expenses].sort((a, b) => b.date.getTime() - a.date.getTime());
}

/** An amount read as a decimal number; text that is no number counts 0. */
export function amountValue(amount: string): number {
  const value = Number.parseFloat(amount);
  return Number.isFinite(value) ? value : 0;
}

export function totalOf(expenses: readonly Expense[]): number {
  return expenses.reduce((sum, expense) => sum + amountValue(expense.amount), 0);
}

/** "₹250.50"; a stored amount that is no number shows as such ("₹NaN"). */
export function formatAmount(amount: string): string {
  return `₹${Number.parseFloat(amount).toFixed(2)}`;
}

/** An empty form dated `now` (which keeps its time of day). */
export function emptyExpenseForm(now: Date): ExpenseForm {
  return { category: "", description: "", amount: "", date: now };
}

export function formFromExpense(expense: Expense): ExpenseForm {
  return {
    category: expense.category,
    description: expense.description,
    amount: expense.amount,
    date: expense.date,
  };
}

/** A day picked in the calendar stands for the start of that local day. */
export function startOfPickedDay(day: Date): Date {
  return new Date(day.getFullYear(), day.getMonth(), day.getDate());
}

/** The message that refuses the form, or null when it may be saved. */
export function expenseFormError(form: ExpenseForm): string | null {
  if (
    form.category === "" ||
    form.description.trim() === "" ||
    form.amount.trim() === "" ||
    form.date === null
  ) {
    return FILL_ALL_FIELDS;
  }
  const amount = checkMoneyAmount(form.amount);
  if (!amount.ok) return amount.message;
  return amount.value > 0 ? null : POSITIVE_AMOUNT;
}

/** The request body of a checked form: the amount as typed. */
export function expenseBody(form: ExpenseForm): ExpenseBody {
  return {
    category: form.category,
    description: form.description,
    amount: form.amount,
    date: form.date ?? new Date(Number.NaN),
  };
}
