import { describe, expect, it } from "vitest";
import {
  buildReconciliationPlan,
  readStoredPlan,
  type PlanFoodItem,
  type PlanHistoryRow,
} from "./reconciliationPlan";

const items: PlanFoodItem[] = [
  { id: "chips", name: "Chips", category: "trackable", currentStock: 3 },
  { id: "cola-1", name: "Cola", category: "trackable", currentStock: 10 },
  { id: "cola-2", name: " cola ", category: "Trackable ", currentStock: 10 },
  { id: "maggi", name: "Maggi", category: "made-to-order", currentStock: 0 },
  { id: "tea", name: "", category: "trackable", currentStock: "7" },
];

const row = (id: string, bookingId: string | null, lines: unknown[], status = "completed") => ({
  id,
  bookingId,
  status,
  foodOrders: JSON.stringify(lines),
});

describe("buildReconciliationPlan", () => {
  it("deducts sold units once per booking and clamps at zero", () => {
    const chips = { foodId: "chips", foodName: "Chips", price: "20", quantity: 5 };
    const history: PlanHistoryRow[] = [
      row("h2", "b1", [chips]),
      row("h1", "b1", [chips]), // the same booking archived twice
      row("h3", "b2", [{ foodId: "gone", foodName: "Chips", price: "20", quantity: 1 }]),
      row("h4", "b3", [{ foodName: "Cola", price: "30", quantity: 2 }]), // two items share the name
      row("h5", "b4", [{ foodId: "maggi", foodName: "Maggi", price: "50" }]),
      row("h6", "b5", [{ foodId: "tea", price: "10", quantity: 1.5 }]),
      row("h7", "b6", [chips], "no-show"),
    ];
    const plan = buildReconciliationPlan(items, history);
    expect(plan.adjustments).toEqual([
      { id: "chips", name: "Chips", soldUnits: 6, beforeStock: 3, afterStock: 0, deductedUnits: 3 },
      { id: "tea", name: "tea", soldUnits: 1, beforeStock: 7, afterStock: 6, deductedUnits: 1 },
    ]);
    expect(plan).toMatchObject({
      totalFoodRevenue: 100 + 20 + 60 + 50 + 10,
      totalSoldUnits: 7,
      totalDeductedUnits: 4,
      unaccountedUnits: 3,
    });
  });

  it("produces an empty plan from an empty history", () => {
    expect(buildReconciliationPlan(items, [])).toEqual({
      totalFoodRevenue: 0,
      totalSoldUnits: 0,
      totalDeductedUnits: 0,
      unaccountedUnits: 0,
      adjustments: [],
    });
  });
});

describe("readStoredPlan", () => {
  const good = {
    totalFoodRevenue: 40,
    totalSoldUnits: 2,
    totalDeductedUnits: 2,
    unaccountedUnits: 0,
    adjustments: [
      { id: "x", name: "X", soldUnits: 2, beforeStock: 5, afterStock: 3, deductedUnits: 2 },
    ],
  };

  it("reads a stored plan back", () => {
    expect(readStoredPlan(JSON.stringify(good))).toEqual(good);
  });

  it.each([
    ["not JSON", "{oops"],
    ["JSON null", "null"],
    ["a list", "[]"],
    ["no adjustments", JSON.stringify({ ...good, adjustments: undefined })],
    ["an adjustment without id", JSON.stringify({ ...good, adjustments: [{ deductedUnits: 1 }] })],
    [
      "a fractional deduction",
      JSON.stringify({ ...good, adjustments: [{ ...good.adjustments[0], deductedUnits: 1.5 }] }),
    ],
    [
      "a negative deduction",
      JSON.stringify({ ...good, adjustments: [{ ...good.adjustments[0], deductedUnits: -2 }] }),
    ],
    ["no text", null],
  ])("refuses %s", (_, stored) => {
    expect(readStoredPlan(stored)).toBeNull();
  });
});
