import { memo } from "react";
import { Minus, Plus, Trash2 } from "lucide-react";
import type { SeatEntry } from "@/data/records";
import { MAX_SEATS_PER_CATEGORY } from "@/shared/seatNames";
import { Button } from "@/ui/button";
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from "@/ui/card";
import { mergeClassNames } from "@/ui/merge-class-names";

export interface DeviceCategoryCardProps {
  title: string;
  description: string;
  count: number;
  onCountChange: (count: number) => void;
  seats: readonly SeatEntry[];
  onToggleSeat: (name: string) => void;
  onDelete?: () => void;
}

/**
 * One seat's visibility switch. A category can have dozens of seats, so this
 * is a plain button in the switch's look rather than the kit's switch, and it
 * renders again only when its own seat changes.
 */
const SeatSwitch = memo(function SeatSwitch({
  seat,
  onToggle,
}: {
  seat: SeatEntry;
  onToggle: (name: string) => void;
}) {
  const seatId = seat.name.toLowerCase();
  const state = seat.visible ? "checked" : "unchecked";
  return (
    <div
      className="flex items-center justify-between gap-2 rounded-md border border-border px-2 py-1 text-sm"
      data-testid={`seat-toggle-${seatId}`}
    >
      <span className="min-w-0 break-words">{seat.name}</span>
      <button
        type="button"
        role="switch"
        aria-checked={seat.visible}
        aria-label={`Show ${seat.name}`}
        data-state={state}
        data-testid={`switch-${seatId}`}
        onClick={() => onToggle(seat.name)}
        className={mergeClassNames(
          "inline-flex h-6 w-11 shrink-0 cursor-pointer items-center rounded-full border-2 border-transparent transition-colors",
          "focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring focus-visible:ring-offset-2",
          seat.visible ? "bg-primary" : "bg-input",
        )}
      >
        <span
          data-state={state}
          className={mergeClassNames(
            "pointer-events-none block h-5 w-5 rounded-full bg-background shadow-lg transition-transform",
            seat.visible ? "translate-x-5" : "translate-x-0",
          )}
        />
      </button>
    </div>
  );
});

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
            disabled={count >= MAX_SEATS_PER_CATEGORY}
            onClick={() => onCountChange(Math.min(MAX_SEATS_PER_CATEGORY, count + 1))}
          >
            <Plus />
          </Button>
        </div>
        {seats.length > 0 ? (
          <div className="space-y-2">
            <span className="text-sm font-medium">Seat Visibility:</span>
            {/* As many columns as fit a seat name and its switch; a name too
                long for its row wraps rather than being cut. */}
            <div className="grid max-h-72 grid-cols-[repeat(auto-fill,minmax(8rem,1fr))] gap-2 overflow-y-auto">
              {seats.map((seat) => (
                <SeatSwitch key={seat.name} seat={seat} onToggle={onToggleSeat} />
              ))}
            </div>
          </div>
        ) : null}
      </CardContent>
    </Card>
  );
});
