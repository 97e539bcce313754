import { memo } from "react";
import { Minus, Plus, Trash2 } from "lucide-react";
import type { SeatEntry } from "@/data/records";
import { Button } from "@/ui/button";
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from "@/ui/card";
import { Switch } from "@/ui/switch";

export interface DeviceCategoryCardProps {
  title: string;
  description: string;
  count: number;
  onCountChange: (count: number) => void;
  seats: readonly SeatEntry[];
  onToggleSeat: (name: string) => void;
  onDelete?: () => void;
}

/** One device category: its quantity stepper and a visibility switch per seat. */
export const DeviceCategoryCard = memo(function DeviceCategoryCard({
  title,
  description,
  count,
  onCountChange,
  seats,
  onToggleSeat,
  onDelete,
}: DeviceCategoryCardProps) {
  const id = title.toLowerCase();
  return (
    <Card data-testid={`card-${id.replace(/\s/g, "-")}`}>
      <CardHeader className="flex flex-row items-start justify-between gap-2 space-y-0">
        <div className="space-y-1.5">
          <CardTitle className="text-xl">{title}</CardTitle>
          <CardDescription>{description}</CardDescription>
        </div>
        {onDelete ? (
          <Button
            variant="destructive"
            size="icon"
            aria-label={`Delete ${title}`}
            data-testid={`button-delete-${id}`}
            onClick={onDelete}
          >
            <Trash2 />
          </Button>
        ) : null}
      </CardHeader>
      <CardContent className="space-y-4">
        <div className="flex items-center gap-3">
          <span className="text-sm font-medium">Quantity:</span>
          <Button
            variant="outline"
            size="icon"
            aria-label={`Fewer ${title}`}
            data-testid={`button-decrease-${id}`}
            disabled={count <= 0}
            onClick={() => onCountChange(Math.max(0, count - 1))}
          >
            <Minus />
          </Button>
          <span
            className="min-w-8 text-center text-lg font-semibold"
            data-testid={`text-count-${id}`}
          >
            {count}
          </span>
          <Button
            variant="outline"
            size="icon"
            aria-label={`More ${title}`}
            data-testid={`button-increase-${id}`}
            onClick={() => onCountChange(count + 1)}
          >
            <Plus />
          </Button>
        </div>
        {seats.length > 0 ? (
          <div className="space-y-2">
            <span className="text-sm font-medium">Seat Visibility:</span>
            <div className="grid max-h-72 grid-cols-2 gap-2 overflow-y-auto sm:grid-cols-3">
              {seats.map((seat) => {
                const seatId = seat.name.toLowerCase();
                return (
                  <div
                    key={seat.name}
                    className="flex items-center justify-between gap-2 rounded-md border border-border px-2 py-1 text-sm [content-visibility:auto]"
                    data-testid={`seat-toggle-${seatId}`}
                  >
                    <span className="truncate">{seat.name}</span>
                    <Switch
                      checked={seat.visible}
                      onCheckedChange={() => onToggleSeat(seat.name)}
                      aria-label={`Show ${seat.name}`}
                      data-testid={`switch-${seatId}`}
                    />
                  </div>
                );
              })}
            </div>
          </div>
        ) : null}
      </CardContent>
    </Card>
  );
});
