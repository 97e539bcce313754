import { memo } from "react";
import { Checkbox } from "@/ui/checkbox";
import { Label } from "@/ui/label";

/** The "Use Happy Hours Pricing" choice, shown while happy hours hold. */
export const HappyHourBox = memo(function HappyHourBox({
  testId,
  checked,
  onCheckedChange,
}: {
  testId: string;
  checked: boolean;
  onCheckedChange: (checked: boolean) => void;
}) {
  return (
    <div className="flex items-start gap-2 rounded-md border border-chart-4/40 p-3">
      <Checkbox
        id={testId}
        data-testid={testId}
        checked={checked}
        onCheckedChange={(value) => onCheckedChange(value === true)}
      />
      <div>
        <Label htmlFor={testId}>Use Happy Hours Pricing</Label>
        <p className="text-sm text-muted-foreground">
          This time slot falls within Happy Hours! Get special pricing.
        </p>
      </div>
    </div>
  );
});
