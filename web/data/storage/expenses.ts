// The expense ledger (table expenses). Amounts are kept as the decimal text
// given; a value that does not read as an amount is refused instead of
// silently counting as 0 in every total.

import { getDatabase, type SqlValue } from "../database";
import { buildUpdateById, EXPENSE_FIELDS } from "../fieldColumns";
import { generateId } from "../generateId";
import { mapExpenseRow, toDateOrNull } from "../mappers";
import type { Expense } from "../records";
import { toSqlTime } from "../sqlValue";

export interface NewExpense {
  category: string;
  description: string;
  amount: string | number;
  date: string | Date;
}

/** A created expense as written: `date` as given, `createdAt` ISO text. */
export type CreatedExpense = Omit<Expense, "date" | "createdAt" | "amount"> & {
  amount: string | number;
  date: string | Date;
  createdAt: string;
};

export type ExpensePatch = Partial<Omit<NewExpense, never>>;

export const EXPENSE_AMOUNT_MESSAGE = "Expense amount must be a number of rupees, 0 or more.";
export const EXPENSE_DATE_MESSAGE = "Expense date must be a valid date.";

function assertAmount(amount: unknown): void {
  const text =
    typeof amount === "number" ? String(amount) : typeof amount === "string" ? amount.trim() : "";
  const value = Number(text);
  if (text === "" || !Number.isFinite(value) || value < 0) throw new Error(EXPENSE_AMOUNT_MESSAGE);
}

function assertDate(date: unknown): void {
  const time =
    date instanceof Date
      ? date.getTime()
      : typeof date === "string"
        ? (toDateOrNull(date)?.getTime() ?? Number.NaN)
        : Number.NaN;
  if (Number.isNaN(time)) throw new Error(EXPENSE_DATE_MESSAGE);
}

export async function getAllExpenses(): Promise<Expense[]> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM expenses ORDER BY date DESC");
  return rows.map((row) => mapExpenseRow(row)!);
}

export async function getExpenseById(id: string): Promise<Expense | null> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM expenses WHERE id = $1", [id]);
  return mapExpenseRow(rows[0]);
}

export async function createExpense(expense: NewExpense): Promise<CreatedExpense> {
  assertAmount(expense.amount);
  assertDate(expense.date);
  const created: CreatedExpense = {
    id: generateId(),
    category: expense.category,
    description: expense.description,
    amount: expense.amount,
    date: expense.date,
    createdAt: new Date().toISOString(),
  };
  const db = await getDatabase();
  const values: SqlValue[] = [
    created.id,
    created.category ?? null,
    created.description ?? null,
    created.amount,
    toSqlTime(created.date),
    created.createdAt,
  ];
  await db.execute(
    "INSERT INTO expenses (id, category, description, amount, date, created_at) " +
      "VALUES ($1, $2, $3, $4, $5, $6)",
    values,
  );
  return created;
}

export async function updateExpense(id: string, patch: ExpensePatch): Promise<Expense | null> {
  const update = buildUpdateById("expenses", EXPENSE_FIELDS, id, patch);
  if (!update) return getExpenseById(id);
  if (patch.amount !== undefined) assertAmount(patch.amount);
  if (patch.date !== undefined) assertDate(patch.date);
  await (await getDatabase()).execute(update.sql, update.values);
  return getExpenseById(id);
}

export async function deleteExpense(id: string): Promise<void> {
  const db = await getDatabase();
  await db.execute("DELETE FROM expenses WHERE id = $1", [id]);
}

export const expenseStorage = {
  getAllExpenses,
  getExpenseById,
  createExpense,
  updateExpense,
  deleteExpense,
};
