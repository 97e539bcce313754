import { beforeEach, describe, expect, it } from "vitest";
import { getDatabase } from "../database";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import { createFoodItem, getFoodItemById } from "./food";
import { foodOrders, insertHistoryRow } from "./historyFixtures";
import { RECONCILIATION_KEY, reconcileLegacyFoodOrderStock } from "./reconciliation";

const db = openSuiteDatabase();

const stockOf = async (id: string) => (await getFoodItemById(id))?.currentStock;

async function savedRow() {
  const rows = await db.select(
    "SELECT status, completed_at, details FROM inventory_reconciliations WHERE migration_key = $1",
    [RECONCILIATION_KEY],
  );
  return rows[0];
}

describe("reconcileLegacyFoodOrderStock", () => {
  beforeEach(async () => {
    await getDatabase(); // the page's opening adds the reconciliation table
    await db.execute("DROP TRIGGER IF EXISTS refuse_completion");
    await db.clear("food_items", "booking_history", "inventory_reconciliations");
  });

  it("deducts past sales once, then leaves the stock alone", async () => {
    const chips = await createFoodItem({ name: "Chips", price: "20", currentStock: 3 });
    const colaA = await createFoodItem({ name: "Cola", price: "40", currentStock: 9 });
    const colaB = await createFoodItem({ name: "cola", price: "40", currentStock: 9 });
    const tea = await createFoodItem({ name: "Tea", price: "10", currentStock: 8 });
    const lines = foodOrders(
      { foodId: chips.id, foodName: "Chips", price: "20", quantity: 5 },
      { foodName: "COLA", price: "40", quantity: 1 },
      { foodId: "deleted-item", foodName: " tea ", price: "10", quantity: 2 },
    );
    // One booking archived twice: its food counts once.
    await insertHistoryRow(db, { booking_id: "b1", food_orders: lines });
    await insertHistoryRow(db, { booking_id: "b1", food_orders: lines });

    const first = await reconcileLegacyFoodOrderStock();
    expect(first).toMatchObject({
      applied: true,
      totalFoodRevenue: 160,
      totalSoldUnits: 7,
      totalDeductedUnits: 5,
      unaccountedUnits: 2,
    });
    expect(await Promise.all([chips, colaA, colaB, tea].map((i) => stockOf(i.id)))).toEqual([
      0, 9, 9, 6,
    ]);
    const row = await savedRow();
    expect(row?.status).toBe("complete");
    expect(typeof row?.completed_at).toBe("string");

    await db.execute("UPDATE food_items SET current_stock = 50 WHERE id = $1", [tea.id]);
    const second = await reconcileLegacyFoodOrderStock();
    const { applied: _applied, ...plan } = first;
    expect(second).toEqual({ applied: false, ...plan });
    expect(await stockOf(tea.id)).toBe(50);
  });

  it("resumes a stored plan as deductions from the current stock", async () => {
    const restocked = await createFoodItem({ name: "Juice", price: "30", currentStock: 15 });
    const soldSince = await createFoodItem({ name: "Cake", price: "50", currentStock: 1 });
    const plan = {
      totalFoodRevenue: 140,
      totalSoldUnits: 5,
      totalDeductedUnits: 5,
      unaccountedUnits: 0,
      adjustments: [
        {
          id: restocked.id,
          name: "Juice",
          soldUnits: 3,
          beforeStock: 10,
          afterStock: 7,
          deductedUnits: 3,
        },
        {
          id: soldSince.id,
          name: "Cake",
          soldUnits: 2,
          beforeStock: 4,
          afterStock: 2,
          deductedUnits: 2,
        },
      ],
    };
    await db.execute(
      "INSERT INTO inventory_reconciliations (migration_key, status, details) VALUES ($1, $2, $3)",
      [RECONCILIATION_KEY, "pending", JSON.stringify(plan)],
    );
    expect(await reconcileLegacyFoodOrderStock()).toEqual({ applied: true, ...plan });
    expect(await stockOf(restocked.id)).toBe(12);
    expect(await stockOf(soldSince.id)).toBe(0);
    expect((await savedRow())?.status).toBe("complete");
  });

  it.each([
    ["text that is not JSON", "{half"],
    ["a plan without adjustments", JSON.stringify({ totalSoldUnits: 2 })],
    ["adjustments of the wrong shape", JSON.stringify({ adjustments: [{ id: 7 }] })],
  ])("refuses to resume %s", async (_, details) => {
    const item = await createFoodItem({ name: "Chips", price: "20", currentStock: 4 });
    await db.execute(
      "INSERT INTO inventory_reconciliations (migration_key, status, details) VALUES ($1, $2, $3)",
      [RECONCILIATION_KEY, "pending", details],
    );
    await expect(reconcileLegacyFoodOrderStock()).rejects.toThrow(
      "Saved stock reconciliation is incomplete and could not be resumed safely.",
    );
    expect(await stockOf(item.id)).toBe(4);
    expect((await savedRow())?.status).toBe("pending");
  });

  it("keeps the stock and the pending plan together when completing fails", async () => {
    const chips = await createFoodItem({ name: "Chips", price: "20", currentStock: 6 });
    await insertHistoryRow(db, {
      food_orders: foodOrders({ foodId: chips.id, foodName: "Chips", price: "20", quantity: 2 }),
    });
    await db.execute(
      "CREATE TRIGGER refuse_completion BEFORE UPDATE ON inventory_reconciliations " +
        "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END",
    );
    await expect(reconcileLegacyFoodOrderStock()).rejects.toThrow("disk trouble");
    expect(await stockOf(chips.id)).toBe(6);
    expect((await savedRow())?.status).toBe("pending");

    await db.execute("DROP TRIGGER refuse_completion");
    expect((await reconcileLegacyFoodOrderStock()).applied).toBe(true);
    expect(await stockOf(chips.id)).toBe(4);
  });
});
