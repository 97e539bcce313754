import { memo, useEffect, useMemo, useState, type CSSProperties } from "react";
import { Clock, LayoutGrid, Monitor, Pause, Table2, User, Users } from "lucide-react";
import type { Booking } from "@/data/records";
import { Badge } from "@/ui/badge";
import { Button } from "@/ui/button";
import { Card, CardContent } from "@/ui/card";
import { Checkbox } from "@/ui/checkbox";
import { Input } from "@/ui/input";
import { mergeClassNames } from "@/ui/merge-class-names";
import { Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from "@/ui/table";
import { Tooltip, TooltipContent, TooltipProvider, TooltipTrigger } from "@/ui/tooltip";
import {
  bookingAmount,
  bookingEntries,
  entryToggleIds,
  entryTotal,
  rupees,
  searchBookings,
  type BookingEntry,
} from "./bookingListEntries";
import { formatClock, formatDay } from "./bookingListFormat";
import { CustomerCell, FoodCell, FoodLines, whatsappText } from "./BookingListCells";
import { CARD_GROUP_LABELS, GroupMenu, RowMenu, TABLE_GROUP_LABELS } from "./BookingListMenus";
import type { BookingListProps } from "./BookingListTypes";
import { initialViewMode, storeViewMode, type BookingViewMode } from "./bookingViewMode";
import { FillCustomerDetailsDialog } from "./FillCustomerDetailsDialog";
import { SeatChangeDialog, SeatChangedPrompt } from "./SeatChangeDialog";
import type { SeatChangeTarget } from "./seatChangeCandidates";
import { SessionCountdown } from "./SessionCountdown";
import { StatusBadge } from "./StatusBadge";

export type { BookingListProps } from "./BookingListTypes";

const SELECTED = "bg-blue-500/10";

// Estimated heights of an entry that has not been shown yet.
const ROW_PX = 53;
const TABLE_ENTRY_HEADER_PX = 100;
const CARD_ENTRY_HEADER_PX = 150;

/**
 * Lets the browser skip layout and paint of an entry while it is off screen,
 * so that a dialog's focus trap or scroll lock does not lay out hundreds of
 * entries. Until an entry has been shown once it takes an estimated height
 * (its header plus one line per booking); after that, the height it last had.
 */
function offscreenSkip(bookingCount: number, headerPx: number): CSSProperties {
  return {
    contentVisibility: "auto",
    containIntrinsicBlockSize: `auto ${headerPx + ROW_PX * bookingCount}px`,
  };
}

function headerText(entry: BookingEntry<Booking>): string {
  const first = entry.bookings[0];
  if (!entry.grouped) return first?.seatName ?? "";
  return first?.groupCode ? `Group: ${first.groupCode}` : "Group Session";
}

function PromotionBadges({ booking }: { booking: Booking }) {
  return (
    <>
      {(booking.manualDiscountPercentage ?? 0) > 0 && (
        <Badge variant="secondary">{booking.manualDiscountPercentage}% Discount</Badge>
      )}
      {booking.manualFreeHours && (
        <Badge variant="secondary">+{booking.manualFreeHours} Free</Badge>
      )}
    </>
  );
}

/**
 * The bookings of one dashboard tab, as a table or as cards. It renders
 * again only when its properties change, not whenever the dashboard does.
 */
export const BookingList = memo(function BookingList(props: BookingListProps) {
  const { bookings, showDateColumn = false, showTypeColumn = false, onToggleSelection } = props;
  const [search, setSearch] = useState("");
  const [layout, setLayout] = useState<BookingViewMode>(initialViewMode);
  const [seatTarget, setSeatTarget] = useState<SeatChangeTarget | null>(null);
  const [prompt, setPrompt] = useState(false);
  const [detailsFor, setDetailsFor] = useState<string | null>(null);

  useEffect(() => storeViewMode(layout), [layout]);

  const selected = useMemo(
    () => new Set<string>(props.selectedBookings ?? []),
    [props.selectedBookings],
  );
  const entries = useMemo(
    () => bookingEntries(searchBookings(bookings, search)),
    [bookings, search],
  );

  const openSeatChange = (b: Booking) =>
    setSeatTarget({
      bookingId: b.id,
      currentSeat: b.seatName,
      category: b.category,
      start: b.startTime ?? null,
      end: b.endTime ?? null,
    });
  const fillDetails = (b: Booking) => setDetailsFor(b.id);

  const entryBox = (entry: BookingEntry<Booking>) => (
    <Checkbox
      data-testid={`checkbox-session-${entry.key}`}
      checked={entry.bookings.every((b) => selected.has(b.id))}
      disabled={!onToggleSelection}
      onCheckedChange={() =>
        entryToggleIds(entry.bookings, selected).forEach((id) => onToggleSelection?.(id))
      }
      aria-label="Select entry"
    />
  );
  const rowBox = (b: Booking) => (
    <Checkbox
      data-testid={`checkbox-booking-${b.id}`}
      checked={selected.has(b.id)}
      disabled={!onToggleSelection}
      onCheckedChange={() => onToggleSelection?.(b.id)}
      aria-label={`Select ${b.seatName}`}
    />
  );
  const isEntrySelected = (entry: BookingEntry<Booking>) =>
    entry.bookings.every((b) => selected.has(b.id));

  const timeLeft = (b: Booking) =>
    b.status === "running" ? (
      <SessionCountdown endTime={b.endTime} />
    ) : b.status === "paused" ? (
      <span className="inline-flex items-center gap-1 text-yellow-600">
        <Pause className="h-3.5 w-3.5" /> Paused
      </span>
    ) : (
      <span>-</span>
    );

  const tableEntry = (entry: BookingEntry<Booking>) => {
    const first = entry.bookings[0]!;
    const seats = entry.bookings.map((b) => b.seatName);
    return (
      <div
        key={entry.key}
        className={mergeClassNames("rounded-xl border", isEntrySelected(entry) && SELECTED)}
        style={offscreenSkip(entry.bookings.length, TABLE_ENTRY_HEADER_PX)}
        data-testid={`session-block-${entry.key}`}
      >
        <div className="flex flex-wrap items-center gap-2 border-b p-3">
          {entryBox(entry)}
          {entry.grouped ? <Users className="h-4 w-4" /> : <Monitor className="h-4 w-4" />}
          <span className="font-semibold" data-testid={`text-header-${entry.key}`}>
            {headerText(entry)}
          </span>
          {entry.grouped && (
            <Badge variant="outline">
              {seats.length} {seats.length === 1 ? "Device" : "Devices"}: {seats.join(", ")}
            </Badge>
          )}
          <Badge variant="outline" className="gap-1">
            <User className="h-3 w-3" />
            <CustomerCell booking={first} onFillDetails={fillDetails} />
          </Badge>
          <StatusBadge status={first.status} />
          <PromotionBadges booking={first} />
          {first.bonusHoursApplied && <Badge variant="secondary">Happy Hour</Badge>}
          <div className="ml-auto flex items-center gap-2">
            <span className="font-semibold" data-testid={`text-total-${entry.key}`}>
              Total: {rupees(entryTotal(entry))}
            </span>
            <GroupMenu
              bookings={entry.bookings}
              actions={props}
              labels={TABLE_GROUP_LABELS}
              testId={`button-actions-session-${entry.key}`}
            />
          </div>
        </div>
        <Table>
          <TableHeader>
            <TableRow>
              <TableHead className="w-8" />
              <TableHead>Device</TableHead>
              <TableHead>Customer</TableHead>
              <TableHead>Persons</TableHead>
              <TableHead>WhatsApp</TableHead>
              {showDateColumn && <TableHead>Date</TableHead>}
              {showTypeColumn && <TableHead>Type</TableHead>}
              <TableHead>Start</TableHead>
              <TableHead>End</TableHead>
              <TableHead>Time Left</TableHead>
              <TableHead>Status</TableHead>
              <TableHead>Food</TableHead>
              <TableHead>Price</TableHead>
              <TableHead>Actions</TableHead>
            </TableRow>
          </TableHeader>
          <TableBody>
            {entry.bookings.map((b) => (
              <TableRow
                key={b.id}
                data-testid={`row-booking-${b.id}`}
                className={mergeClassNames(selected.has(b.id) && SELECTED)}
              >
                <TableCell>{rowBox(b)}</TableCell>
                <TableCell>
                  <Badge variant="outline" data-testid={`badge-device-${b.id}`}>
                    {b.seatName}
                  </Badge>
                  {b.bookingCode && (
                    <Badge variant="secondary" className="ml-1">
                      {b.bookingCode}
                    </Badge>
                  )}
                </TableCell>
                <TableCell data-testid={`text-customer-${b.id}`}>
                  <CustomerCell booking={b} onFillDetails={fillDetails} />
                </TableCell>
                <TableCell>{b.personCount || 1}</TableCell>
                <TableCell data-testid={`text-whatsapp-${b.id}`}>{whatsappText(b)}</TableCell>
                {showDateColumn && <TableCell>{formatDay(b.startTime)}</TableCell>}
                {showTypeColumn && (
                  <TableCell>
                    {(b.bookingType ?? []).includes("walk-in") && (
                      <Badge variant="outline">Walk-in</Badge>
                    )}
                  </TableCell>
                )}
                <TableCell>{formatClock(b.startTime)}</TableCell>
                <TableCell>{formatClock(b.endTime)}</TableCell>
                <TableCell>{timeLeft(b)}</TableCell>
                <TableCell>
                  <StatusBadge status={b.status} />
                </TableCell>
                <TableCell>
                  <FoodCell booking={b} onDeleteFood={props.onDeleteFood} />
                </TableCell>
                <TableCell data-testid={`text-price-${b.id}`}>{rupees(bookingAmount(b))}</TableCell>
                <TableCell>
                  <RowMenu
                    booking={b}
                    actions={props}
                    testId={`button-actions-booking-${b.id}`}
                    withSeatChange
                    onChangeSeat={openSeatChange}
                  />
                </TableCell>
              </TableRow>
            ))}
          </TableBody>
        </Table>
      </div>
    );
  };

  const cardEntry = (entry: BookingEntry<Booking>) => {
    const first = entry.bookings[0]!;
    const some = (test: (b: Booking) => boolean) => entry.bookings.some(test);
    const happyHour = some(
      (b) =>
        !!b.bonusHoursApplied &&
        (b.bookingType ?? []).includes("happy-hours") &&
        !b.manualFreeHours &&
        !((b.manualDiscountPercentage ?? 0) > 0) &&
        !b.isPromotionalDiscount,
    );
    const promoDiscount = some((b) => !!b.isPromotionalDiscount);
    const manualDiscount = some((b) => (b.manualDiscountPercentage ?? 0) > 0);
    const promoBonus = some((b) => !!b.isPromotionalBonus);
    const bonus = some((b) => !!b.bonusHoursApplied && !b.manualFreeHours);
    const badgeRow =
      promoDiscount ||
      manualDiscount ||
      promoBonus ||
      some((b) => !!b.manualFreeHours) ||
      some((b) => !!b.discountApplied || !!b.bonusHoursApplied);
    const withFood = entry.bookings.filter((b) => (b.foodOrders ?? []).length > 0);
    return (
      <Card
        key={entry.key}
        data-testid={`session-card-${entry.key}`}
        className={mergeClassNames(isEntrySelected(entry) && SELECTED)}
        style={offscreenSkip(entry.bookings.length, CARD_ENTRY_HEADER_PX)}
      >
        <CardContent className="space-y-3 p-4">
          <div className="flex flex-wrap items-center gap-2">
            {entryBox(entry)}
            <Monitor className="h-4 w-4" />
            <span className="font-semibold" data-testid={`text-device-${entry.key}`}>
              {entry.bookings.map((b) => b.seatName).join(", ")}
            </span>
            <User className="h-4 w-4" />
            <span data-testid={`text-customer-${entry.key}`}>{first.customerName}</span>
            <StatusBadge status={first.status} />
            {entry.grouped && first.groupCode && (
              <Badge variant="outline" data-testid={`badge-group-${entry.key}`}>
                Group: {first.groupCode}
              </Badge>
            )}
            <PromotionBadges booking={first} />
            {happyHour && <Badge variant="secondary">Happy Hour</Badge>}
            <div className="ml-auto flex items-center gap-2">
              <span className="font-semibold" data-testid={`text-total-${entry.key}`}>
                Total: {rupees(entryTotal(entry))}
              </span>
              <GroupMenu
                bookings={entry.bookings}
                actions={props}
                labels={CARD_GROUP_LABELS}
                testId={`button-actions-${entry.key}`}
              />
            </div>
          </div>
          <Table>
            <TableHeader>
              <TableRow>
                <TableHead className="w-8" />
                <TableHead>Device</TableHead>
                <TableHead>Customer</TableHead>
                <TableHead>Persons</TableHead>
                <TableHead>WhatsApp</TableHead>
                <TableHead>Date</TableHead>
                <TableHead>Type</TableHead>
                <TableHead>Actions</TableHead>
              </TableRow>
            </TableHeader>
            <TableBody>
              {entry.bookings.map((b) => (
                <TableRow key={b.id} className={mergeClassNames(selected.has(b.id) && SELECTED)}>
                  <TableCell>{rowBox(b)}</TableCell>
                  <TableCell>{b.seatName}</TableCell>
                  <TableCell>
                    <CustomerCell booking={b} onFillDetails={fillDetails} />
                  </TableCell>
                  <TableCell>{b.personCount || 1}</TableCell>
                  <TableCell>{whatsappText(b)}</TableCell>
                  <TableCell>{formatDay(b.startTime)}</TableCell>
                  <TableCell>
                    {b.bookingType?.[0] ? <Badge variant="outline">{b.bookingType[0]}</Badge> : "-"}
                  </TableCell>
                  <TableCell>
                    <RowMenu
                      booking={b}
                      actions={props}
                      testId={`button-actions-card-booking-${b.id}`}
                      withSeatChange={false}
                      onChangeSeat={openSeatChange}
                    />
                  </TableCell>
                </TableRow>
              ))}
            </TableBody>
          </Table>
          <div className="flex items-center gap-2 text-sm">
            <Clock className="h-4 w-4" />
            <span>
              {formatClock(first.startTime)} - {formatClock(first.endTime)}
            </span>
            {first.status === "running" && <SessionCountdown endTime={first.endTime} />}
          </div>
          {badgeRow && (
            <div className="flex flex-wrap gap-1">
              {promoDiscount && <Badge variant="secondary">Promo Discount</Badge>}
              {manualDiscount && <Badge variant="secondary">Discount</Badge>}
              {promoBonus && <Badge variant="secondary">Promo Bonus</Badge>}
              {bonus && <Badge variant="secondary">Bonus</Badge>}
            </div>
          )}
          {withFood.length > 0 && (
            <div className="space-y-1 rounded-lg border p-2">
              <div className="text-sm font-semibold">Food Orders</div>
              {withFood.map((b) => (
                <FoodLines key={b.id} booking={b} onDeleteFood={props.onDeleteFood} compact />
              ))}
            </div>
          )}
        </CardContent>
      </Card>
    );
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
        <div className="space-y-3">{entries.map(layout === "table" ? tableEntry : cardEntry)}</div>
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
