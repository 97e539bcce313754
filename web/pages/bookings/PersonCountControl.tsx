import { memo } from "react";
import { Minus, Plus } from "lucide-react";
import { Button } from "@/ui/button";
import { Label } from "@/ui/label";

function persons(n: number): string {
  return n === 1 ? "person" : "persons";
}

/** "Number of Persons" of a category priced by head, with the tier's total price. */
export const PersonCountControl = memo(function PersonCountControl({
  personCount,
  onPersonCountChange,
  canIncrease,
  label,
  tierPrice,
}: {
  personCount: number;
  onPersonCountChange: (count: number) => void;
  canIncrease: boolean;
  label: string;
  tierPrice: number | null;
}) {
  return (
    <div className="space-y-2">
      <Label>Number of Persons</Label>
      <div className="flex items-center gap-3">
        <Button
          type="button"
          variant="outline"
          size="icon"
          data-testid="button-decrease-person"
          disabled={personCount <= 1}
          onClick={() => onPersonCountChange(Math.max(1, personCount - 1))}
        >
          <Minus className="h-4 w-4" />
        </Button>
        <span data-testid="text-person-count">
          {personCount} {personCount === 1 ? "Person" : "Persons"}
        </span>
        <Button
          type="button"
          variant="outline"
          size="icon"
          data-testid="button-increase-person"
          disabled={!canIncrease}
          onClick={() => onPersonCountChange(personCount + 1)}
        >
          <Plus className="h-4 w-4" />
        </Button>
      </div>
      {tierPrice !== null ? (
        <p className="text-sm">
          {label} for {personCount} {persons(personCount)}: ₹{tierPrice} (Total Price)
        </p>
      ) : (
        <p className="text-sm text-destructive">
          No pricing configured for {label} with {personCount} {persons(personCount)}
        </p>
      )}
    </div>
  );
});
