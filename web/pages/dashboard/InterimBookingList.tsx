// INTERIM VIEW: a plain list of the dashboard's bookings with the session
// controls (pause or resume, end, delete; per group pause, end and delete).
// It stands in for the full bookings list of web/pages/bookings until that
// component is wired into the dashboard's tabs.

import { Pause, Play, Square, Trash2 } from "lucide-react";
import { memo, useEffect, useState } from "react";
import { getTime } from "@/app/clock/serverClock";
import type { Booking } from "@/data/records";
import { Badge } from "@/ui/badge";
import { Button } from "@/ui/button";

export interface InterimBookingListProps {
  bookings: readonly Booking[];
  showDeletion?: boolean;
  onStopTimer: (id: string) => void;
  onEnd: (id: string) => void;
  onDeleteEntry?: (id: string) => void;
  onPauseMany: (ids: string[]) => void;
  onEndMany: (ids: string[]) => void;
  onDeleteMany?: (ids: string[]) => void;
}

function remaining(booking: Booking, now: Date): string {
  if (booking.status === "paused") {
    return `${Math.ceil((booking.pausedRemainingTime ?? 0) / 60_000)} min left (paused)`;
  }
  if (booking.status !== "running") return "";
  const ms = new Date(booking.endTime).getTime() - now.getTime();
  return ms > 0 ? `${Math.ceil(ms / 60_000)} min left` : "time up";
}

/** The time left; only a running row counts down, so the rest of the list stays still. */
function RemainingText({ booking }: { booking: Booking }) {
  const [now, setNow] = useState(getTime);
  const running = booking.status === "running";
  useEffect(() => {
    if (!running) return;
    const timer = setInterval(() => setNow(getTime()), 1000);
    return () => clearInterval(timer);
  }, [running]);
  return <span data-testid={`text-remaining-${booking.id}`}>{remaining(booking, now)}</span>;
}

const clock = (date: Date) =>
  new Date(date).toLocaleTimeString(undefined, { hour: "numeric", minute: "2-digit" });

export const InterimBookingList = memo(function InterimBookingList({
  bookings,
  showDeletion = true,
  onStopTimer,
  onEnd,
  onDeleteEntry,
  onPauseMany,
  onEndMany,
  onDeleteMany,
}: InterimBookingListProps) {
  if (bookings.length === 0) {
    return <p className="p-6 text-center text-muted-foreground">No bookings</p>;
  }
  const groups = new Map<string, Booking[]>();
  for (const b of bookings) {
    if (!b.groupCode) continue;
    groups.set(b.groupCode, [...(groups.get(b.groupCode) ?? []), b]);
  }
  const shownGroups = new Set<string>();
  return (
    <div className="divide-y rounded-md border" data-testid="list-bookings-interim">
      {bookings.map((b) => {
        const group = b.groupCode ? (groups.get(b.groupCode) ?? []) : [];
        const groupHeader =
          b.groupCode && group.length > 1 && !shownGroups.has(b.groupCode) ? b.groupCode : null;
        if (groupHeader) shownGroups.add(groupHeader);
        const ids = group.map((g) => g.id);
        return (
          <div
            key={b.id}
            // Rows off screen skip layout and paint: a long list stays cheap to lay out.
            className="[contain-intrinsic-size:auto_49px] [content-visibility:auto]"
          >
            {groupHeader && (
              <div
                className="flex flex-wrap items-center gap-2 bg-muted/50 px-3 py-2 text-sm"
                data-testid={`group-${groupHeader}`}
              >
                <span className="font-medium">Group {groupHeader}</span>
                <span className="text-muted-foreground">({group.length} seats)</span>
                <Button
                  size="sm"
                  variant="outline"
                  data-testid={`button-pause-all-${groupHeader}`}
                  onClick={() => onPauseMany(ids)}
                >
                  Pause All
                </Button>
                <Button
                  size="sm"
                  variant="outline"
                  data-testid={`button-end-all-${groupHeader}`}
                  onClick={() => onEndMany(ids)}
                >
                  End All
                </Button>
                {showDeletion && onDeleteMany && (
                  <Button
                    size="sm"
                    variant="outline"
                    data-testid={`button-delete-all-${groupHeader}`}
                    onClick={() => onDeleteMany(ids)}
                  >
                    Delete Entry (All)
                  </Button>
                )}
              </div>
            )}
            <div
              className="flex flex-wrap items-center gap-3 px-3 py-2 text-sm"
              data-testid={`row-booking-${b.id}`}
            >
              <span className="w-24 font-medium">{b.seatName}</span>
              <span className="w-40 truncate">{b.customerName}</span>
              <Badge variant="secondary" data-testid={`status-${b.id}`}>
                {b.status}
              </Badge>
              <span className="text-muted-foreground">
                {clock(b.startTime)} - {clock(b.endTime)}
              </span>
              <RemainingText booking={b} />
              <span>₹{b.price}</span>
              <span className="ml-auto flex gap-1">
                {(b.status === "running" || b.status === "paused") && (
                  <Button
                    size="sm"
                    variant="ghost"
                    data-testid={`button-stop-timer-${b.id}`}
                    onClick={() => onStopTimer(b.id)}
                  >
                    {b.status === "running" ? (
                      <Pause className="h-4 w-4" />
                    ) : (
                      <Play className="h-4 w-4" />
                    )}
                    {b.status === "running" ? "Pause" : "Resume"}
                  </Button>
                )}
                {b.status !== "completed" && (
                  <Button
                    size="sm"
                    variant="ghost"
                    data-testid={`button-end-session-${b.id}`}
                    onClick={() => onEnd(b.id)}
                  >
                    <Square className="h-4 w-4" />
                    End
                  </Button>
                )}
                {showDeletion && onDeleteEntry && (
                  <Button
                    size="sm"
                    variant="ghost"
                    data-testid={`button-delete-entry-${b.id}`}
                    onClick={() => onDeleteEntry(b.id)}
                  >
                    <Trash2 className="h-4 w-4" />
                    Delete
                  </Button>
                )}
              </span>
            </div>
          </div>
        );
      })}
    </div>
  );
});
