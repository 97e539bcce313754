import { MoreVertical } from "lucide-react";
import type { Booking } from "@/data/records";
import { Button } from "@/ui/button";
import { DeferredDropdownMenu } from "@/ui/deferred-dropdown-menu";
import { DropdownMenuContent, DropdownMenuItem } from "@/ui/dropdown-menu";
import type { BookingListActions } from "./BookingListTypes";

const LIVE = new Set(["running", "upcoming", "paused"]);
const destructive = "text-destructive focus:text-destructive";

/** The per-booking menu. */
export function RowMenu({
  booking,
  actions,
  testId,
  withSeatChange,
  onChangeSeat,
}: {
  booking: Booking;
  actions: BookingListActions;
  testId: string;
  withSeatChange: boolean;
  onChangeSeat: (booking: Booking) => void;
}) {
  const live = LIVE.has(booking.status);
  const { onExtend, onEnd, onDeleteEntry, onAddFood, onStopTimer } = actions;
  return (
    <DeferredDropdownMenu
      trigger={
        <Button variant="ghost" size="icon" data-testid={testId} aria-label="Booking actions">
          <MoreVertical />
        </Button>
      }
    >
      <DropdownMenuContent align="end">
        {onExtend && live && (
          <DropdownMenuItem onSelect={() => onExtend(booking.id)}>Extend</DropdownMenuItem>
        )}
        {withSeatChange && live && booking.category && (
          <DropdownMenuItem onSelect={() => onChangeSeat(booking)}>Change Seat</DropdownMenuItem>
        )}
        {onStopTimer && booking.status === "running" && (
          <DropdownMenuItem onSelect={() => onStopTimer(booking.id)}>Pause</DropdownMenuItem>
        )}
        {onStopTimer && booking.status === "paused" && (
          <DropdownMenuItem onSelect={() => onStopTimer(booking.id)}>Resume</DropdownMenuItem>
        )}
        {onEnd && live && (
          <DropdownMenuItem className={destructive} onSelect={() => onEnd(booking.id)}>
            End
          </DropdownMenuItem>
        )}
        {onDeleteEntry && (
          <DropdownMenuItem className={destructive} onSelect={() => onDeleteEntry(booking.id)}>
            Delete Entry
          </DropdownMenuItem>
        )}
        {onAddFood && (
          <DropdownMenuItem onSelect={() => onAddFood(booking.id)}>Add Food</DropdownMenuItem>
        )}
      </DropdownMenuContent>
    </DeferredDropdownMenu>
  );
}

export interface GroupLabels {
  extend: string;
  pause: string;
  end: string;
}

export const TABLE_GROUP_LABELS: GroupLabels = {
  extend: "Extend All",
  pause: "Pause All",
  end: "End All",
};
export const CARD_GROUP_LABELS: GroupLabels = {
  extend: "Extend Time (All)",
  pause: "Pause (All)",
  end: "End Session (All)",
};

/**
 * The per-entry menu. Group commands go to the group callbacks when given,
 * else to the single-booking ones once per booking.
 */
export function GroupMenu({
  bookings,
  actions,
  labels,
  testId,
}: {
  bookings: readonly Booking[];
  actions: BookingListActions;
  labels: GroupLabels;
  testId: string;
}) {
  const ids = bookings.map((b) => b.id);
  const anyLive = bookings.some((b) => LIVE.has(b.status));
  const running = bookings.filter((b) => b.status === "running").map((b) => b.id);
  const each = (many?: (ids: string[]) => void, one?: (id: string) => void) => {
    if (many) many(ids);
    else ids.forEach((id) => one?.(id));
  };
  const first = bookings[0];
  const a = actions;
  return (
    <DeferredDropdownMenu
      trigger={
        <Button variant="ghost" size="icon" data-testid={testId} aria-label="Entry actions">
          <MoreVertical />
        </Button>
      }
    >
      <DropdownMenuContent align="end">
        {(a.onExtendMany || a.onExtend) && anyLive && (
          <DropdownMenuItem onSelect={() => each(a.onExtendMany, a.onExtend)}>
            {labels.extend}
          </DropdownMenuItem>
        )}
        {(a.onStopTimerMany || a.onStopTimer) && running.length > 0 && (
          <DropdownMenuItem
            onSelect={() =>
              a.onStopTimerMany
                ? a.onStopTimerMany(ids)
                : running.forEach((id) => a.onStopTimer?.(id))
            }
          >
            {labels.pause}
          </DropdownMenuItem>
        )}
        {(a.onEndMany || a.onEnd) && anyLive && (
          <DropdownMenuItem className={destructive} onSelect={() => each(a.onEndMany, a.onEnd)}>
            {labels.end}
          </DropdownMenuItem>
        )}
        {(a.onDeleteMany || a.onDeleteEntry) && (
          <DropdownMenuItem
            className={destructive}
            onSelect={() => each(a.onDeleteMany, a.onDeleteEntry)}
          >
            Delete Entry (All)
          </DropdownMenuItem>
        )}
        {a.onAddFood && first && (
          <DropdownMenuItem onSelect={() => a.onAddFood?.(first.id)}>Add Food</DropdownMenuItem>
        )}
      </DropdownMenuContent>
    </DeferredDropdownMenu>
  );
}
