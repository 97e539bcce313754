// The one-time correction that subtracts food sold in past sessions from the
// stock. It runs at every start and does its work once: the plan is stored
// as "pending", then the stock changes and the "complete" mark are written
// in one all-or-nothing execute. A run that stopped before that execute
// committed resumes with the stored plan; because each change is written as
// a deduction from the current stock (never below zero), sales or restocks
// made in between are kept.

import { runAllOrNothing, type Statement } from "../allOrNothing";
import { getDatabase } from "../database";
import {
  EMPTY_PLAN,
  buildReconciliationPlan,
  readStoredPlan,
  type ReconciliationPlan,
} from "./reconciliationPlan";

export const RECONCILIATION_KEY = "legacy_food_orders_stock_backfill_v2";
export const RECONCILIATION_RESUME_MESSAGE =
  "Saved stock reconciliation is incomplete and could not be resumed safely.";

export interface ReconciliationResult extends ReconciliationPlan {
  applied: boolean;
}

async function computePlan(): Promise<ReconciliationPlan> {
  // Once done, every start only reads the mark: the history reader loads
  // only for the run that makes the plan.
  const { selectHistoryRows } = await import("./historyRows");
  const db = await getDatabase();
  const items = await db.select("SELECT id, name, category, current_stock FROM food_items");
  const history = await selectHistoryRows({
    columns: ["id", "booking_id", "status", "food_orders"],
    orderBy: "archived_at DESC",
  });
  return buildReconciliationPlan(
    items.map((row) => ({
      id: String(row.id),
      name: typeof row.name === "string" ? row.name : null,
      category: typeof row.category === "string" ? row.category : null,
      currentStock: row.current_stock,
    })),
    history.map((row) => ({
      id: String(row.id),
      bookingId: typeof row.booking_id === "string" ? row.booking_id : null,
      status: typeof row.status === "string" ? row.status : null,
      foodOrders: row.food_orders,
    })),
  );
}

/** The stock deductions and the completion mark, as one transaction. */
export function applyPlanStatements(plan: ReconciliationPlan, completedAt: string): Statement[] {
  const statements: Statement[] = [];
  for (const adjustment of plan.adjustments) {
    if (adjustment.deductedUnits <= 0) continue;
    // Not enough left (stock sold since the plan was made): empty it; else deduct.
    statements.push({
      sql: "UPDATE food_items SET current_stock = 0 WHERE id = $1 AND current_stock < $2",
      values: [adjustment.id, adjustment.deductedUnits],
    });
    statements.push({
      sql: "UPDATE food_items SET current_stock = current_stock - $1 WHERE id = $2 AND current_stock >= $1",
      values: [adjustment.deductedUnits, adjustment.id],
    });
  }
  statements.push({
    sql: "UPDATE inventory_reconciliations SET status = $1, completed_at = $2 WHERE migration_key = $3",
    values: ["complete", completedAt, RECONCILIATION_KEY],
  });
  return statements;
}

export async function reconcileLegacyFoodOrderStock(): Promise<ReconciliationResult> {
  const db = await getDatabase();
  const saved = await db.select(
    "SELECT status, details FROM inventory_reconciliations WHERE migration_key = $1",
    [RECONCILIATION_KEY],
  );
  const row = saved[0];
  if (row?.status === "complete") {
    return {
      applied: false,
      ...(readStoredPlan(row.details) ?? { ...EMPTY_PLAN, adjustments: [] }),
    };
  }
  let plan: ReconciliationPlan;
  if (row) {
    const stored = readStoredPlan(row.details);
    if (!stored) throw new Error(RECONCILIATION_RESUME_MESSAGE);
    plan = stored;
  } else {
    plan = await computePlan();
    await db.execute(
      "INSERT INTO inventory_reconciliations (migration_key, status, completed_at, details) " +
        "VALUES ($1, $2, $3, $4)",
      [RECONCILIATION_KEY, "pending", null, JSON.stringify(plan)],
    );
  }
  await runAllOrNothing(db, applyPlanStatements(plan, new Date().toISOString()));
  return { applied: true, ...plan };
}

export const reconciliationStorage = { reconcileLegacyFoodOrderStock };
