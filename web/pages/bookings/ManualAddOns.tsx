import { memo } from "react";
import { Badge } from "@/ui/badge";
import { Button } from "@/ui/button";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";

/** "Add-ons (Manual Discount/Free Hours)": the manual discount and free time. */
export const ManualAddOns = memo(function ManualAddOns({
  open,
  onOpenChange,
  locked,
  discountText,
  onDiscountChange,
  onDiscountBlur,
  freeHours,
  freeMinutes,
  onFreeChange,
}: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** A promotion is accepted, so neither can be entered. */
  locked: boolean;
  discountText: string;
  onDiscountChange: (value: string) => void;
  onDiscountBlur: () => void;
  freeHours: string;
  freeMinutes: string;
  onFreeChange: (which: "h" | "m", value: string) => void;
}) {
  return (
    <div className="space-y-2">
      <Button
        type="button"
        variant="outline"
        data-testid="button-toggle-addons"
        onClick={() => onOpenChange(!open)}
      >
        Add-ons (Manual Discount/Free Hours)
        <Badge variant="secondary" className="ml-2">
          {open ? "Hide" : "Show"}
        </Badge>
      </Button>
      {open && (
        <div className="space-y-3 rounded-md border p-3">
          <div className="space-y-1">
            <Label>Manual Discount (%)</Label>
            <Input
              type="number"
              min={0}
              max={100}
              data-testid="input-manual-discount"
              placeholder="Enter discount percentage"
              disabled={locked}
              value={discountText}
              onChange={(e) => onDiscountChange(e.target.value)}
              onBlur={onDiscountBlur}
            />
            <p className="text-xs text-muted-foreground">
              {locked
                ? "Cannot use manual discount with promotional offers - Uncheck promotional option above to use this"
                : "Enter percentage (0-100) for manual discount"}
            </p>
          </div>
          <div className="space-y-1">
            <Label>Manual Free Hours</Label>
            <div className="flex items-center gap-2">
              <div>
                <Input
                  type="number"
                  min={0}
                  className="w-20"
                  data-testid="input-manual-free-hours-hr"
                  disabled={locked}
                  value={freeHours}
                  onChange={(e) => onFreeChange("h", e.target.value)}
                />
                <span className="text-xs">Hours</span>
              </div>
              :
              <div>
                <Input
                  type="number"
                  min={0}
                  max={59}
                  className="w-20"
                  data-testid="input-manual-free-hours-min"
                  disabled={locked}
                  value={freeMinutes}
                  onChange={(e) => onFreeChange("m", e.target.value)}
                />
                <span className="text-xs">Minutes</span>
              </div>
            </div>
            <p className="text-xs text-muted-foreground">
              {locked
                ? "Cannot use manual free hours with promotional offers - Uncheck promotional option above to use this"
                : "Enter hours and minutes separately (e.g., 1 hr 30 min)"}
            </p>
          </div>
        </div>
      )}
    </div>
  );
});
