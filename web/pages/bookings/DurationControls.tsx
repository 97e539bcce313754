import { memo } from "react";
import { Minus, Plus } from "lucide-react";
import { Button } from "@/ui/button";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";

/** The booking's length: steps of 30 minutes, or whole hours and a half hour typed in. */
export const DurationControls = memo(function DurationControls({
  minutes,
  onChange,
  required,
}: {
  minutes: number;
  onChange: (minutes: number) => void;
  required?: boolean;
}) {
  const hours = Math.floor(minutes / 60);
  const rest = minutes % 60;
  return (
    <div className="space-y-2">
      <Label>Duration{required ? " *" : ""}</Label>
      <div className="flex items-center gap-2">
        <Button
          type="button"
          variant="outline"
          size="icon"
          data-testid="button-decrease-duration"
          disabled={minutes <= 30}
          onClick={() => onChange(Math.max(30, minutes - 30))}
        >
          <Minus className="h-4 w-4" />
        </Button>
        <Input
          type="number"
          min={0}
          className="w-20"
          data-testid="input-hours"
          value={hours}
          onChange={(e) => {
            const value = Number.parseInt(e.target.value, 10);
            onChange((Number.isFinite(value) && value > 0 ? value : 0) * 60 + rest);
          }}
        />
        <span>hr</span>
        <Input
          type="number"
          min={0}
          step={30}
          className="w-20"
          data-testid="input-minutes"
          value={rest}
          onChange={(e) => {
            const value = Number.parseInt(e.target.value, 10);
            onChange(hours * 60 + (Number.isFinite(value) && value >= 30 ? 30 : 0));
          }}
        />
        <span>min</span>
        <Button
          type="button"
          variant="outline"
          size="icon"
          data-testid="button-increase-duration"
          onClick={() => onChange(minutes + 30)}
        >
          <Plus className="h-4 w-4" />
        </Button>
      </div>
    </div>
  );
});
