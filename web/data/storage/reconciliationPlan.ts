// The one-time correction that takes food sold in past sessions off the
// stock. The plan is computed once, stored, then applied; see
// reconciliation.ts for the storage side.

import type { ReconciliationAdjustment, ReconciliationPlan } from "../jsonValues";
import { parseAmount, readFoodLines } from "./foodLines";
import { keepOnePerBooking } from "./historyDedup";

export type { ReconciliationAdjustment, ReconciliationPlan };

export interface PlanFoodItem {
  id: string;
  name: string | null;
  category: string | null;
  currentStock: unknown;
}

export interface PlanHistoryRow {
  id: string;
  bookingId: string | null;
  status: string | null;
  foodOrders: unknown;
}

const SKIPPED = new Set(["cancelled", "canceled", "deleted", "no_show", "no-show"]);

export const EMPTY_PLAN: ReconciliationPlan = {
  totalFoodRevenue: 0,
  totalSoldUnits: 0,
  totalDeductedUnits: 0,
  unaccountedUnits: 0,
  adjustments: [],
};

function soldQuantity(raw: unknown): number {
  return typeof raw === "number" && Number.isSafeInteger(raw) && raw > 0 ? raw : 1;
}

function wholeStock(value: unknown): number {
  const parsed = parseAmount(value);
  return parsed > 0 ? Math.floor(parsed) : 0;
}

/** `history` must be ordered most recently archived first. */
export function buildReconciliationPlan(
  items: readonly PlanFoodItem[],
  history: readonly PlanHistoryRow[],
): ReconciliationPlan {
  const trackable = items.filter(
    (item) => (item.category ?? "").trim().toLowerCase() === "trackable",
  );
  const byId = new Map<string, PlanFoodItem>();
  const byName = new Map<string, PlanFoodItem[]>();
  for (const item of trackable) {
    byId.set(String(item.id), item);
    const name = (item.name ?? "").trim().toLowerCase();
    if (name === "") continue;
    const named = byName.get(name);
    if (named) named.push(item);
    else byName.set(name, [item]);
  }

  const sold = new Map<string, { item: PlanFoodItem; units: number }>();
  let revenue = 0;
  const rows = history.filter((row) => !SKIPPED.has((row.status ?? "").trim().toLowerCase()));
  for (const row of keepOnePerBooking(rows)) {
    for (const line of readFoodLines(row.foodOrders)) {
      const quantity = soldQuantity(line.rawQuantity);
      revenue += line.price * quantity;
      let item = line.foodId !== null ? byId.get(line.foodId) : undefined;
      if (!item && line.foodName !== null) {
        const named = byName.get(line.foodName.trim().toLowerCase());
        if (named && named.length === 1) item = named[0];
      }
      if (!item) continue;
      const entry = sold.get(String(item.id));
      if (entry) entry.units += quantity;
      else sold.set(String(item.id), { item, units: quantity });
    }
  }

  const adjustments: ReconciliationAdjustment[] = [];
  for (const { item, units } of sold.values()) {
    const beforeStock = wholeStock(item.currentStock);
    const deductedUnits = Math.min(beforeStock, units);
    adjustments.push({
      id: String(item.id),
      name: item.name ? item.name : String(item.id),
      soldUnits: units,
      beforeStock,
      afterStock: beforeStock - deductedUnits,
      deductedUnits,
    });
  }
  const totalSoldUnits = adjustments.reduce((sum, a) => sum + a.soldUnits, 0);
  const totalDeductedUnits = adjustments.reduce((sum, a) => sum + a.deductedUnits, 0);
  return {
    totalFoodRevenue: Math.round(revenue * 100) / 100,
    totalSoldUnits,
    totalDeductedUnits,
    unaccountedUnits: totalSoldUnits - totalDeductedUnits,
    adjustments,
  };
}

function wholeNumber(value: unknown): number | null {
  return typeof value === "number" && Number.isSafeInteger(value) ? value : null;
}

/**
 * Reads a stored plan. Returns null when the text is not a plan whose
 * adjustments can be applied (each needs an item id and whole unit counts).
 */
export function readStoredPlan(text: unknown): ReconciliationPlan | null {
  if (typeof text !== "string") return null;
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  if (value === null || typeof value !== "object" || Array.isArray(value)) return null;
  const plan = value as Record<string, unknown>;
  if (!Array.isArray(plan.adjustments)) return null;
  const adjustments: ReconciliationAdjustment[] = [];
  for (const raw of plan.adjustments) {
    if (raw === null || typeof raw !== "object") return null;
    const entry = raw as Record<string, unknown>;
    const soldUnits = wholeNumber(entry.soldUnits);
    const beforeStock = wholeNumber(entry.beforeStock);
    const afterStock = wholeNumber(entry.afterStock);
    const deductedUnits = wholeNumber(entry.deductedUnits);
    if (typeof entry.id !== "string" || entry.id === "") return null;
    if (soldUnits === null || beforeStock === null || afterStock === null) return null;
    if (deductedUnits === null || deductedUnits < 0) return null;
    adjustments.push({
      id: entry.id,
      name: typeof entry.name === "string" ? entry.name : entry.id,
      soldUnits,
      beforeStock,
      afterStock,
      deductedUnits,
    });
  }
  const number = (v: unknown) => (typeof v === "number" && Number.isFinite(v) ? v : 0);
  return {
    totalFoodRevenue: number(plan.totalFoodRevenue),
    totalSoldUnits: number(plan.totalSoldUnits),
    totalDeductedUnits: number(plan.totalDeductedUnits),
    unaccountedUnits: number(plan.unaccountedUnits),
    adjustments,
  };
}
