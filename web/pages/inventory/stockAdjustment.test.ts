import { describe, expect, it } from "vitest";
import { EXPIRY_OUT_OF_RANGE } from "@/shared/expiryRange";
import { UNREADABLE_FIELD } from "@/shared/fieldText";
import { TOO_MANY_DECIMALS } from "@/shared/moneyAmount";
import {
  applyStockChange,
  batchDetailsError,
  emptyStockForm,
  NO_NEGATIVE_COST,
  type StockForm,
} from "./stockAdjustment";

// Which storage operation a confirmed stock dialog calls. A batch adds its
// own stock, so calling both would count the units twice.

function recorder() {
  const calls: unknown[][] = [];
  return {
    calls,
    operations: {
      adjustStock: async (...args: unknown[]) => void calls.push(["adjustStock", ...args]),
      createStockBatch: async (...args: unknown[]) =>
        void calls.push(["createStockBatch", ...args]),
    },
  };
}

describe("stock change", () => {
  it.each<[string, "add" | "remove", Partial<StockForm>, unknown[]]>([
    ["an add without batch details", "add", {}, ["adjustStock", "item", 2, "add"]],
    ["an add with only white space", "add", { notes: "  " }, ["adjustStock", "item", 2, "add"]],
    [
      "an add with an expiry",
      "add",
      { expiryDate: "2026-12-20" },
      [
        "createStockBatch",
        {
          foodItemId: "item",
          quantity: 2,
          costPrice: "0",
          supplier: null,
          expiryDate: "2026-12-20",
          notes: null,
        },
      ],
    ],
    [
      "an add with cost and supplier",
      "add",
      { costPrice: "12.5", supplier: "Snack Co" },
      [
        "createStockBatch",
        {
          foodItemId: "item",
          quantity: 2,
          costPrice: "12.5",
          supplier: "Snack Co",
          expiryDate: null,
          notes: null,
        },
      ],
    ],
    [
      "a removal, batch fields ignored",
      "remove",
      { costPrice: "12.5", expiryDate: "2026-12-20" },
      ["adjustStock", "item", 2, "remove"],
    ],
  ])("%s makes exactly one call", async (_case, kind, form, call) => {
    const { calls, operations } = recorder();
    await applyStockChange(operations, "item", kind, 2, { ...emptyStockForm, ...form });
    expect(calls).toEqual([call]);
  });
});

describe("batch details", () => {
  it.each<[Partial<StockForm>, string | null]>([
    [{}, null],
    [{ costPrice: "0", expiryDate: "2026-12-20" }, null],
    [{ costPrice: "-1" }, NO_NEGATIVE_COST],
    [{ costPrice: "12.345" }, `Cost price: ${TOO_MANY_DECIMALS}`],
    [{ expiryDate: "9999-12-31" }, EXPIRY_OUT_OF_RANGE],
    [{ expiryDate: UNREADABLE_FIELD }, EXPIRY_OUT_OF_RANGE],
  ])("%j gives %j", (changes, message) => {
    expect(batchDetailsError({ ...emptyStockForm, ...changes })).toBe(message);
  });
});
