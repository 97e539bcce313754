// The stock dialog: add or remove whole units of one item. When adding, the
// received batch's cost, supplier, expiry and notes can be given as well.

import type { FoodItem, StockAdjustmentType } from "@/data/records";
import { EARLIEST_EXPIRY, LATEST_EXPIRY } from "@/shared/expiryRange";
import { fieldTextProps } from "@/shared/fieldText";
import { FormDialog } from "@/ui/form-dialog";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";
import type { StockForm } from "./stockAdjustment";

export interface StockTarget {
  item: FoodItem;
  kind: StockAdjustmentType;
}

export function StockDialog({
  target,
  form,
  onChange,
  onClose,
  onConfirm,
  running,
}: {
  target: StockTarget | null;
  form: StockForm;
  onChange: (changes: Partial<StockForm>) => void;
  onClose: () => void;
  onConfirm: () => void;
  running: boolean;
}) {
  const adding = target?.kind !== "remove";
  const item = target?.item;
  return (
    <FormDialog
      open={target !== null}
      onOpenChange={(open) => !open && onClose()}
      title={adding ? "Add Stock" : "Remove Stock"}
      description={
        <>
          {adding ? "Add stock quantity to " : "Remove stock quantity from "}&quot;{item?.name}
          &quot;
          <br />
          Current Stock: {item?.currentStock} | Min Level: {item?.minStockLevel}
        </>
      }
      testId="dialog-adjust-stock"
      className="max-h-[90vh] overflow-y-auto"
      cancelTestId="button-cancel-adjust"
      submitLabel={adding ? "Add Stock" : "Remove Stock"}
      pendingLabel="Updating..."
      pending={running}
      disabled={form.quantity === ""}
      onSubmit={onConfirm}
      submitTestId="button-confirm-adjust"
      // Enter in a field adds or removes; the page's own check answers a bad
      // quantity, not the browser's.
      submitOnEnter
    >
      <div className="space-y-2">
        <Label htmlFor="stock-quantity">Quantity *</Label>
        <Input
          id="stock-quantity"
          type="number"
          min={1}
          placeholder="Enter quantity"
          {...fieldTextProps(form.quantity, (quantity) => onChange({ quantity }))}
          data-testid="input-stock-quantity"
        />
      </div>
      {adding && (
        <>
          <div className="grid grid-cols-2 gap-4">
            <div className="space-y-2">
              <Label htmlFor="batch-cost">Cost Price (₹)</Label>
              <Input
                id="batch-cost"
                type="number"
                placeholder="Purchase cost per unit"
                {...fieldTextProps(form.costPrice, (costPrice) => onChange({ costPrice }))}
                data-testid="input-batch-cost-price"
              />
            </div>
            <div className="space-y-2">
              <Label htmlFor="batch-supplier">Supplier</Label>
              <Input
                id="batch-supplier"
                placeholder="Supplier name"
                value={form.supplier}
                onChange={(e) => onChange({ supplier: e.target.value })}
                data-testid="input-batch-supplier"
              />
            </div>
          </div>
          <div className="space-y-2">
            <Label htmlFor="batch-expiry">Expiry Date</Label>
            <Input
              id="batch-expiry"
              type="date"
              min={EARLIEST_EXPIRY}
              max={LATEST_EXPIRY}
              {...fieldTextProps(form.expiryDate, (expiryDate) => onChange({ expiryDate }))}
              data-testid="input-batch-expiry-date"
            />
          </div>
          <div className="space-y-2">
            <Label htmlFor="batch-notes">Notes</Label>
            <Input
              id="batch-notes"
              placeholder="Any additional notes"
              value={form.notes}
              onChange={(e) => onChange({ notes: e.target.value })}
              data-testid="input-batch-notes"
            />
          </div>
        </>
      )}
    </FormDialog>
  );
}
