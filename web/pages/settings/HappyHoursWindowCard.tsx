import { memo } from "react";
import { Trash2 } from "lucide-react";
import { Button } from "@/ui/button";
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from "@/ui/card";
import { Label } from "@/ui/label";
import { Switch } from "@/ui/switch";
import { TimeSelect12h } from "./TimeSelect12h";
import type { HappyHourWindow } from "./settingsModel";

export interface HappyHoursWindowCardProps {
  category: string;
  /** Element id of the "Enabled" switch. */
  switchId: string;
  enabled: boolean;
  windows: readonly HappyHourWindow[];
  /** Each callback gets the category first, so one stable callback serves every card. */
  onEnabledChange: (category: string, enabled: boolean) => void;
  onWindowsChange: (category: string, windows: HappyHourWindow[]) => void;
  onAdd: (category: string, windows: readonly HappyHourWindow[]) => void;
}

/** One category's happy-hour windows with their on/off switch. */
export const HappyHoursWindowCard = memo(function HappyHoursWindowCard({
  category,
  switchId,
  enabled,
  windows,
  onEnabledChange,
  onWindowsChange,
  onAdd,
}: HappyHoursWindowCardProps) {
  const c = category.toLowerCase();
  const setWindow = (index: number, patch: Partial<HappyHourWindow>) =>
    onWindowsChange(
      category,
      windows.map((w, i) => (i === index ? { ...w, ...patch } : w)),
    );
  return (
    // A card holding an open time picker lies above the cards after it: each
    // card is a layer of its own, so the picker reaching down over the next
    // card would otherwise be drawn under it.
    <Card
      data-testid={`card-happy-hours-${c}`}
      className="relative has-[[aria-expanded=true]]:z-10"
    >
      <CardHeader className="flex flex-row items-start justify-between gap-2 space-y-0">
        <div className="space-y-1.5">
          <CardTitle className="text-lg">{category}</CardTitle>
          <CardDescription>Configure happy hours time slots and pricing</CardDescription>
        </div>
        <div className="flex items-center gap-2">
          <Switch
            id={switchId}
            checked={enabled}
            onCheckedChange={(enabled) => onEnabledChange(category, enabled)}
          />
          <Label htmlFor={switchId}>Enabled</Label>
        </div>
      </CardHeader>
      <CardContent className="space-y-3">
        {windows.map((window, index) => (
          // Windows have no identity beyond their position.
          <div
            key={index}
            className="flex flex-wrap items-end gap-3 rounded-lg border border-border p-2"
          >
            <div className="flex flex-col gap-1 text-xs">
              <span>Start Time</span>
              <TimeSelect12h
                label="Start Time"
                value={window.startTime}
                onChange={(startTime) => setWindow(index, { startTime })}
              />
            </div>
            <div className="flex flex-col gap-1 text-xs">
              <span>End Time</span>
              <TimeSelect12h
                label="End Time"
                value={window.endTime}
                onChange={(endTime) => setWindow(index, { endTime })}
              />
            </div>
            <Button
              size="icon"
              variant="ghost"
              aria-label={`Remove time slot ${index + 1}`}
              data-testid={`button-remove-${c}-timeslot-${index}`}
              onClick={() =>
                onWindowsChange(
                  category,
                  windows.filter((_, i) => i !== index),
                )
              }
            >
              <Trash2 />
            </Button>
          </div>
        ))}
        <Button
          variant="outline"
          data-testid={`button-add-${c}-timeslot`}
          onClick={() => onAdd(category, windows)}
        >
          + Add Time Slot
        </Button>
      </CardContent>
    </Card>
  );
});
