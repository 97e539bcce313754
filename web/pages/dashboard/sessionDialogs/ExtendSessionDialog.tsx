import { useEffect, useMemo, useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { queryKeys } from "@/data/queryKeys";
import { useAfterFirstPaint } from "@/shared/useAfterFirstPaint";
import { loadPricingConfigs } from "@/pages/bookings/bookingHelpers";
import { Button } from "@/ui/button";
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "@/ui/dialog";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";
import { RadioGroup, RadioGroupItem } from "@/ui/radio-group";
import { customAmount, customLabel, extensionPresets } from "./extensionPresets";

const CUSTOM = "__custom__";

export interface ExtendSessionDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  seatName: string;
  category?: string;
  personCount?: number;
  onConfirm: (durationLabel: string, amount: string) => void;
}

/**
 * Extension by a preset from the category's price rows or by a custom
 * length and amount. Every opening starts on the first preset, so a choice
 * left from another category is never carried over.
 */
export function ExtendSessionDialog({
  open,
  onOpenChange,
  seatName,
  category,
  personCount = 1,
  onConfirm,
}: ExtendSessionDialogProps) {
  // Read once the page around the closed dialog has been drawn, or when it opens.
  const readPrices = useAfterFirstPaint() || open;
  const pricing = useQuery({
    queryKey: queryKeys.pricingConfig,
    queryFn: loadPricingConfigs,
    enabled: readPrices,
  });
  const presets = useMemo(
    () => extensionPresets(pricing.data ?? [], category ?? "", personCount),
    [pricing.data, category, personCount],
  );
  const [choice, setChoice] = useState<string | null>(null);
  const [hours, setHours] = useState("1");
  const [minutes, setMinutes] = useState("0");
  const [amount, setAmount] = useState("");
  const custom = choice === CUSTOM;

  useEffect(() => {
    if (open) setChoice(null);
  }, [open]);
  useEffect(() => {
    if (choice === null && presets.length > 0) setChoice(presets[0]!.label);
  }, [choice, presets]);
  useEffect(() => {
    if (custom) setAmount(customAmount(presets, hours, minutes));
  }, [custom, hours, minutes, presets]);

  const loading = pricing.isLoading;
  const chosenPreset = presets.find((p) => p.label === choice);
  const disabled = loading || (custom ? customLabel(hours, minutes, amount) === null : !choice);

  const confirm = () => {
    if (custom) {
      const label = customLabel(hours, minutes, amount);
      if (label === null) return;
      onConfirm(label, amount.trim());
    } else if (chosenPreset) {
      onConfirm(chosenPreset.label, chosenPreset.price);
    }
    onOpenChange(false);
  };

  let description = "Select preset time or choose a custom duration and amount.";
  if (category) {
    description += personCount > 1 ? ` (${category} - ${personCount} persons)` : ` (${category})`;
  }

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent data-testid="dialog-extend-session">
        <DialogHeader>
          <DialogTitle>Extend Session - {seatName}</DialogTitle>
          <DialogDescription>{description}</DialogDescription>
        </DialogHeader>
        {loading ? (
          <p className="text-sm text-muted-foreground">Loading pricing...</p>
        ) : (
          <RadioGroup value={choice ?? ""} onValueChange={setChoice}>
            {presets.map((preset) => (
              <Label
                key={preset.label}
                className="flex items-center gap-3 rounded-lg border p-3"
                data-testid={`option-extend-${preset.label}`}
              >
                <RadioGroupItem value={preset.label} />
                <span>{preset.label}</span>
                <span className="ml-auto font-semibold">₹{preset.price}</span>
              </Label>
            ))}
            <Label
              className="flex items-center gap-3 rounded-lg border p-3"
              data-testid="option-extend-custom"
            >
              <RadioGroupItem value={CUSTOM} />
              <span>Custom duration</span>
            </Label>
          </RadioGroup>
        )}
        {custom && !loading && (
          <div className="space-y-3">
            <div className="grid grid-cols-3 gap-2">
              <div className="space-y-1">
                <Label htmlFor="extend-hours">Hours</Label>
                <Input
                  id="extend-hours"
                  data-testid="input-extend-hours"
                  type="number"
                  min={0}
                  value={hours}
                  onChange={(e) => setHours(e.target.value)}
                />
              </div>
              <div className="space-y-1">
                <Label htmlFor="extend-minutes">Minutes</Label>
                <Input
                  id="extend-minutes"
                  data-testid="input-extend-minutes"
                  type="number"
                  min={0}
                  max={59}
                  value={minutes}
                  onChange={(e) => setMinutes(e.target.value)}
                />
              </div>
              <div className="space-y-1">
                <Label htmlFor="extend-amount">Amount ₹</Label>
                <Input
                  id="extend-amount"
                  data-testid="input-extend-amount"
                  type="number"
                  min={0}
                  value={amount}
                  onChange={(e) => setAmount(e.target.value)}
                />
              </div>
            </div>
            <p className="text-xs text-muted-foreground">
              Amount is calculated from your pricing first. You can change it before confirming.
            </p>
          </div>
        )}
        <DialogFooter>
          <Button
            variant="outline"
            data-testid="button-cancel-extend"
            onClick={() => onOpenChange(false)}
          >
            Cancel
          </Button>
          <Button data-testid="button-confirm-extend" disabled={disabled} onClick={confirm}>
            Extend Session
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
