import { useState } from "react";
import { errorMessage } from "@/shared/errorMessage";
import { fieldTextProps } from "@/shared/fieldText";
import { Button } from "@/ui/button";
import { Checkbox } from "@/ui/checkbox";
import { FormDialog } from "@/ui/form-dialog";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";
import { mergeClassNames } from "@/ui/merge-class-names";
import { toast } from "@/ui/use-toast";
import { MAX_SEATS_PER_CATEGORY } from "@/shared/seatNames";
import { readSeatQuantity, seatQuantityProblem } from "@/shared/seatQuantity";

export const QUICK_CATEGORIES = ["VR", "Pool Table", "Table Tennis", "Nintendo Switch"] as const;

export interface NewCategory {
  category: string;
  quantity: number;
  personPricing: boolean;
}

export interface AddDeviceCategoryDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** Categories already in the device list. */
  existing: readonly string[];
  /** Writes the new category; rejects with the reason when it could not. */
  onAdd: (category: NewCategory) => Promise<void>;
}

/** The name with surrounding white space removed and inner runs collapsed to one space. */
export function normalizeCategoryName(name: string): string {
  return name.trim().replace(/\s+/g, " ");
}

/** "Add Configuration": a new device category with its first seats. */
export function AddDeviceCategoryDialog({
  open,
  onOpenChange,
  existing,
  onAdd,
}: AddDeviceCategoryDialogProps) {
  const [name, setName] = useState("");
  const [quantity, setQuantity] = useState("1");
  const [personPricing, setPersonPricing] = useState(false);
  const [saving, setSaving] = useState(false);

  // An empty field is 0 seats; "2.5", "-1" or an entry the number field
  // cannot read ("1e") is refused, not cut down.
  const count = readSeatQuantity(quantity) ?? 0;
  const quantityProblem = seatQuantityProblem(quantity);

  const save = async () => {
    const category = normalizeCategoryName(name);
    if (quantityProblem !== null) return;
    if (category === "") {
      toast({
        title: "Configuration name required",
        description: "Enter a name such as VR, Pool, Xbox, or Racing Simulator.",
        variant: "destructive",
      });
      return;
    }
    const taken = ["pc", "ps5", ...existing.map((c) => c.toLowerCase())];
    if (taken.includes(category.toLowerCase())) {
      toast({
        title: "Configuration already exists",
        description: "Choose a different configuration name.",
        variant: "destructive",
      });
      return;
    }
    setSaving(true);
    try {
      await onAdd({ category, quantity: count, personPricing });
      setName("");
      setQuantity("1");
      setPersonPricing(false);
      onOpenChange(false);
      toast({
        title: "Configuration saved",
        description: `${category} configuration was added successfully.`,
      });
    } catch (error) {
      toast({
        title: "Could not save configuration",
        description: errorMessage(error, "Please try again."),
        variant: "destructive",
      });
    } finally {
      setSaving(false);
    }
  };

  return (
    <FormDialog
      open={open}
      onOpenChange={onOpenChange}
      testId="dialog-add-configuration"
      title="Add Device Configuration"
      description="Add a gaming or activity category. Cards stay side by side on wider screens and stack responsively on small screens."
      submitLabel="Save Configuration"
      pendingLabel="Saving..."
      pending={saving}
      disabled={quantityProblem !== null}
      onSubmit={() => void save()}
      submitTestId="button-save-configuration"
    >
      <div className="space-y-4">
        <div className="space-y-2">
          <span className="text-sm font-medium">Quick categories</span>
          <div className="flex flex-wrap gap-2">
            {QUICK_CATEGORIES.map((quick) => (
              <Button
                key={quick}
                size="sm"
                variant={name === quick ? "default" : "outline"}
                aria-pressed={name === quick}
                className={mergeClassNames(name === quick && "ring-2 ring-primary")}
                onClick={() => setName(quick)}
              >
                {quick}
              </Button>
            ))}
          </div>
        </div>
        <div className="space-y-1">
          <Label htmlFor="configuration-name">Configuration name</Label>
          <Input
            id="configuration-name"
            placeholder="e.g. VR, Pool Table, Table Tennis, Nintendo Switch"
            value={name}
            data-testid="input-configuration-name"
            onChange={(e) => setName(e.target.value)}
          />
        </div>
        <div className="space-y-1">
          <Label htmlFor="configuration-quantity">Initial quantity</Label>
          <Input
            id="configuration-quantity"
            type="number"
            min={0}
            max={MAX_SEATS_PER_CATEGORY}
            {...fieldTextProps(quantity, setQuantity)}
            aria-invalid={quantityProblem !== null}
            aria-describedby={quantityProblem !== null ? "configuration-quantity-error" : undefined}
            data-testid="input-configuration-quantity"
          />
          {quantityProblem !== null ? (
            <p
              id="configuration-quantity-error"
              role="alert"
              className="text-sm text-destructive"
              data-testid="text-configuration-quantity-error"
            >
              {quantityProblem}
            </p>
          ) : null}
        </div>
        <div className="flex items-center gap-2">
          <Checkbox
            id="configuration-person-pricing"
            checked={personPricing}
            data-testid="checkbox-person-pricing"
            onCheckedChange={(checked) => setPersonPricing(checked === true)}
          />
          <Label htmlFor="configuration-person-pricing">Ask for person count in pricing?</Label>
        </div>
      </div>
    </FormDialog>
  );
}
