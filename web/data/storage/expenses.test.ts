import { beforeEach, describe, expect, it } from "vitest";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import {
  createExpense,
  deleteExpense,
  getAllExpenses,
  getExpenseById,
  updateExpense,
} from "./expenses";

const db = openSuiteDatabase();

describe("expenses", () => {
  beforeEach(() => db.clear("expenses"));

  it("lists newest date first and keeps amounts as the text given", async () => {
    await createExpense({
      category: "Rent",
      description: "March",
      amount: "25000",
      date: new Date("2025-03-01T00:00:00.000Z"),
    });
    const snacks = await createExpense({
      category: "Supplies",
      description: "Snacks",
      amount: "1234.50",
      date: "2025-03-05T10:00:00.000Z",
    });
    expect(snacks).toMatchObject({ amount: "1234.50", date: "2025-03-05T10:00:00.000Z" });
    const listed = await getAllExpenses();
    expect(listed.map((e) => [e.description, e.amount])).toEqual([
      ["Snacks", "1234.50"],
      ["March", "25000"],
    ]);
    expect(listed[1]!.date).toEqual(new Date("2025-03-01T00:00:00.000Z"));
  });

  it.each([
    ["an amount that is not a number", { amount: "abc" }, "Expense amount must be a number"],
    ["a negative amount", { amount: "-5" }, "Expense amount must be a number"],
    ["an empty amount", { amount: " " }, "Expense amount must be a number"],
    ["an unreadable date", { date: "someday" }, "Expense date must be a valid date."],
  ])("refuses %s and writes nothing", async (_, fields, message) => {
    const valid = { category: "Rent", description: "x", amount: "10", date: "2025-03-01" };
    await expect(createExpense({ ...valid, ...fields })).rejects.toThrow(message);
    expect(await getAllExpenses()).toEqual([]);
  });

  it("updates only the patched fields and refuses unknown ones", async () => {
    const expense = await createExpense({
      category: "Power",
      description: "Bill",
      amount: "900",
      date: "2025-03-02T00:00:00.000Z",
    });
    expect(await updateExpense(expense.id, { amount: "950.25" })).toMatchObject({
      amount: "950.25",
      description: "Bill",
    });
    await expect(updateExpense(expense.id, { amount: "lots" })).rejects.toThrow("Expense amount");
    await expect(updateExpense(expense.id, { total: "1" } as never)).rejects.toThrow(
      "unknown field",
    );
    expect((await getExpenseById(expense.id))?.amount).toBe("950.25");
    await deleteExpense(expense.id);
    expect(await getExpenseById(expense.id)).toBeNull();
  });
});
