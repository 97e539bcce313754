import { Fragment, memo, useCallback, useEffect, useMemo, useState } from "react";
import { LayoutGrid, Table2 } from "lucide-react";
import type { Booking } from "@/data/records";
import { Button } from "@/ui/button";
import { Card, CardContent } from "@/ui/card";
import { Input } from "@/ui/input";
import { listItemPlace } from "@/ui/row-places";
import { Tooltip, TooltipContent, TooltipProvider, TooltipTrigger } from "@/ui/tooltip";
import { useVirtualRows } from "@/ui/virtual-rows";
import { BookingCardEntry } from "./BookingCardEntry";
import type { BookingEntryProps } from "./BookingEntryParts";
import { bookingEntries, searchBookings, type BookingEntry } from "./bookingListEntries";
import type { BookingListActions, BookingListProps } from "./BookingListTypes";
import { BookingTableEntry } from "./BookingTableEntry";
import { initialViewMode, storeViewMode, type BookingViewMode } from "./bookingViewMode";
import { FillCustomerDetailsDialog } from "./FillCustomerDetailsDialog";
import { SeatChangeDialog, SeatChangedPrompt } from "./SeatChangeDialog";
import type { SeatChangeTarget } from "./seatChangeCandidates";

export type { BookingListProps } from "./BookingListTypes";

// Estimated heights of an entry not measured yet: its header and the head
// of its table, a line per booking, and the gap below it. A table entry of
// one booking is 204 px high in the window: the estimate is close, so the
// first pass draws the entries that fit, not one more that the measuring
// then takes out again.
const ROW_PX = 53;
const GAP_PX = 12;
const TABLE_ENTRY_HEAD_PX = 151;
const CARD_ENTRY_HEAD_PX = 190;

function estimatedHeight(entry: BookingEntry<Booking> | undefined, layout: BookingViewMode) {
  const head = layout === "table" ? TABLE_ENTRY_HEAD_PX : CARD_ENTRY_HEAD_PX;
  return head + ROW_PX * (entry?.bookings.length ?? 1) + GAP_PX;
}

const EMPTY_SELECTION: ReadonlySet<string> = new Set();

/**
 * The bookings of one dashboard tab, as a table or as cards. It renders
 * again only when its properties change, not whenever the dashboard does;
 * an entry renders again only when its own bookings or selection change,
 * and a long list renders only the entries near the screen.
 */
export const BookingList = memo(function BookingList(props: BookingListProps) {
  const {
    bookings,
    showDateColumn = false,
    showTypeColumn = false,
    onToggleSelection,
    selectedBookings,
    onExtend,
    onEnd,
    onDeleteEntry,
    onAddFood,
    onStopTimer,
    onDeleteFood,
    onExtendMany,
    onEndMany,
    onDeleteMany,
    onStopTimerMany,
  } = props;
  const [search, setSearch] = useState("");
  const [layout, setLayout] = useState<BookingViewMode>(initialViewMode);
  const [seatTarget, setSeatTarget] = useState<SeatChangeTarget | null>(null);
  const [prompt, setPrompt] = useState(false);
  const [detailsFor, setDetailsFor] = useState<string | null>(null);

  useEffect(() => storeViewMode(layout), [layout]);

  const selected = useMemo(
    () => (selectedBookings ? new Set<string>(selectedBookings) : EMPTY_SELECTION),
    [selectedBookings],
  );
  const entries = useMemo(
    () => bookingEntries(searchBookings(bookings, search)),
    [bookings, search],
  );
  const actions = useMemo<BookingListActions>(
    () => ({
      onExtend,
      onEnd,
      onDeleteEntry,
      onAddFood,
      onStopTimer,
      onDeleteFood,
      onExtendMany,
      onEndMany,
      onDeleteMany,
      onStopTimerMany,
    }),
    [
      onExtend,
      onEnd,
      onDeleteEntry,
      onAddFood,
      onStopTimer,
      onDeleteFood,
      onExtendMany,
      onEndMany,
      onDeleteMany,
      onStopTimerMany,
    ],
  );

  const openSeatChange = useCallback(
    (b: Booking) =>
      setSeatTarget({
        bookingId: b.id,
        currentSeat: b.seatName,
        category: b.category,
        start: b.startTime ?? null,
        end: b.endTime ?? null,
      }),
    [],
  );
  const fillDetails = useCallback((b: Booking) => setDetailsFor(b.id), []);

  const estimateSize = useCallback(
    (index: number) => estimatedHeight(entries[index], layout),
    [entries, layout],
  );
  const getItemKey = useCallback((index: number) => entries[index]?.key ?? index, [entries]);
  const virtual = useVirtualRows<HTMLDivElement>({
    count: entries.length,
    estimateSize,
    getItemKey,
    // Two entries below the screen: an entry is a table of its own, each of
    // them drawn adds to every opening of the dashboard.
    overscan: 2,
  });

  const Entry = layout === "table" ? BookingTableEntry : BookingCardEntry;
  const entryProps: Omit<BookingEntryProps, "entry"> = {
    selected,
    onToggleSelection,
    actions,
    showDateColumn,
    showTypeColumn,
    onFillDetails: fillDetails,
    onChangeSeat: openSeatChange,
  };

  return (
    <div className="space-y-3" data-testid="booking-list">
      <div className="flex flex-wrap items-center gap-2">
        <Input
          data-testid="input-search-bookings"
          placeholder="Search by seat, customer name, or phone..."
          value={search}
          onChange={(e) => setSearch(e.target.value)}
          className="max-w-sm"
        />
        <TooltipProvider>
          <div className="ml-auto flex gap-1">
            <Tooltip>
              <TooltipTrigger asChild>
                <Button
                  size="sm"
                  variant={layout === "table" ? "default" : "outline"}
                  data-testid="button-table-view"
                  onClick={() => setLayout("table")}
                >
                  <Table2 /> Table
                </Button>
              </TooltipTrigger>
              <TooltipContent>
                View bookings in detailed table format showing all information
              </TooltipContent>
            </Tooltip>
            <Tooltip>
              <TooltipTrigger asChild>
                <Button
                  size="sm"
                  variant={layout === "card" ? "default" : "outline"}
                  data-testid="button-card-view"
                  onClick={() => setLayout("card")}
                >
                  <LayoutGrid /> Cards
                </Button>
              </TooltipTrigger>
              <TooltipContent>
                View bookings grouped by customer in card layout (better for mobile)
              </TooltipContent>
            </Tooltip>
          </div>
        </TooltipProvider>
      </div>
      {entries.length === 0 ? (
        <Card>
          <CardContent className="p-6 text-center text-muted-foreground">
            No bookings found
          </CardContent>
        </Card>
      ) : (
        <div ref={virtual.listRef} data-testid="booking-entries" role="list">
          {virtual.paddingTop > 0 && <div aria-hidden style={{ height: virtual.paddingTop }} />}
          {virtual.rows.map(({ index, key, gapBefore }) => (
            <Fragment key={key}>
              {gapBefore > 0 && <div aria-hidden style={{ height: gapBefore }} />}
              <div
                data-index={index}
                ref={virtual.measureRow}
                className={index < entries.length - 1 ? "pb-3" : undefined}
                {...listItemPlace(index, entries.length)}
              >
                <Entry entry={entries[index]!} {...entryProps} />
              </div>
            </Fragment>
          ))}
          {virtual.paddingBottom > 0 && (
            <div aria-hidden style={{ height: virtual.paddingBottom }} />
          )}
        </div>
      )}
      <SeatChangeDialog
        target={seatTarget}
        bookings={bookings}
        onClose={() => setSeatTarget(null)}
        onChanged={() => setPrompt(true)}
      />
      <SeatChangedPrompt open={prompt} onClose={() => setPrompt(false)} />
      <FillCustomerDetailsDialog bookingId={detailsFor} onClose={() => setDetailsFor(null)} />
    </div>
  );
});
