// The stock dialog's form and what confirming it does. Adding with any of the
// batch details filled records a stock batch, which adds the stock itself;
// otherwise the stock is adjusted alone. Never both, so the stock rises once.

import type { FoodItem, StockAdjustmentType } from "@/data/records";
import type { NewStockBatch } from "@/data/storage/stockBatches";
import { expiryDateError } from "@/shared/expiryRange";
import { checkMoneyAmount } from "@/shared/moneyAmount";

export interface StockForm {
  quantity: string;
  costPrice: string;
  supplier: string;
  /** The date field's value, year-month-day, or empty. */
  expiryDate: string;
  notes: string;
}

export const emptyStockForm: Readonly<StockForm> = {
  quantity: "",
  costPrice: "",
  supplier: "",
  expiryDate: "",
  notes: "",
};

/** The form as the dialog opens for an item: cost and supplier from the item. */
export function stockFormFor(item: FoodItem): StockForm {
  return { ...emptyStockForm, costPrice: item.costPrice ?? "", supplier: item.supplier ?? "" };
}

const filled = (text: string) => text.trim() !== "";

export function hasBatchDetails(form: StockForm): boolean {
  return [form.costPrice, form.supplier, form.expiryDate, form.notes].some(filled);
}

export const NO_NEGATIVE_COST = "Cost price cannot be negative";

/** The message that refuses an addition's batch details, or null when they may be recorded. */
export function batchDetailsError(form: StockForm): string | null {
  if (filled(form.costPrice)) {
    const cost = checkMoneyAmount(form.costPrice);
    if (!cost.ok) return `Cost price: ${cost.message}`;
    if (cost.value < 0) return NO_NEGATIVE_COST;
  }
  return expiryDateError(form.expiryDate);
}

export interface StockOperations {
  adjustStock: (id: string, quantity: number, type: StockAdjustmentType) => Promise<unknown>;
  createStockBatch: (batch: NewStockBatch) => Promise<unknown>;
}

/** The batch recorded for an addition: cost "0" when empty, other empty fields null. */
export function batchOf(itemId: string, quantity: number, form: StockForm): NewStockBatch {
  const orNull = (text: string) => (filled(text) ? text : null);
  return {
    foodItemId: itemId,
    quantity,
    costPrice: filled(form.costPrice) ? form.costPrice : "0",
    supplier: orNull(form.supplier),
    expiryDate: orNull(form.expiryDate),
    notes: orNull(form.notes),
  };
}

/** Applies a checked whole quantity to the item. */
export async function applyStockChange(
  operations: StockOperations,
  itemId: string,
  kind: StockAdjustmentType,
  quantity: number,
  form: StockForm,
): Promise<void> {
  if (kind === "add" && hasBatchDetails(form)) {
    await operations.createStockBatch(batchOf(itemId, quantity, form));
  } else {
    await operations.adjustStock(itemId, quantity, kind);
  }
}
