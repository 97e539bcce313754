import { memo } from "react";
import { Monitor, User, Users } from "lucide-react";
import type { Booking } from "@/data/records";
import { Badge } from "@/ui/badge";
import { mergeClassNames } from "@/ui/merge-class-names";
import { Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from "@/ui/table";
import { toastKeepClearArea } from "@/ui/toast-placement";
import {
  EntryCheckbox,
  isEntrySelected,
  PromotionBadges,
  RowCheckbox,
  SELECTED,
  sameEntry,
  TimeLeft,
  type BookingEntryProps,
} from "./BookingEntryParts";
import { bookingAmount, entryTotal, rupees, type BookingEntry } from "./bookingListEntries";
import { formatClock, formatDay } from "./bookingListFormat";
import { CustomerCell, FoodCell, whatsappText } from "./BookingListCells";
import { GroupMenu, RowMenu, TABLE_GROUP_LABELS } from "./BookingListMenus";
import { StatusBadge } from "./StatusBadge";

function headerText(entry: BookingEntry<Booking>): string {
  const first = entry.bookings[0];
  if (!entry.grouped) return first?.seatName ?? "";
  return first?.groupCode ? `Group: ${first.groupCode}` : "Group Session";
}

/** One entry of the table layout: its header and a table of its bookings. */
export const BookingTableEntry = memo(function BookingTableEntry(props: BookingEntryProps) {
  const { entry, selected, onToggleSelection, actions, showDateColumn, showTypeColumn } = props;
  const first = entry.bookings[0]!;
  const seats = entry.bookings.map((b) => b.seatName);
  return (
    <div
      className={mergeClassNames("rounded-xl border", isEntrySelected(entry, selected) && SELECTED)}
      data-testid={`session-block-${entry.key}`}
    >
      <div className="flex flex-wrap items-center gap-2 border-b p-3">
        <EntryCheckbox entry={entry} selected={selected} onToggleSelection={onToggleSelection} />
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
          <CustomerCell booking={first} onFillDetails={props.onFillDetails} />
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
            actions={actions}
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
              <TableCell>
                <RowCheckbox
                  booking={b}
                  selected={selected}
                  onToggleSelection={onToggleSelection}
                />
              </TableCell>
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
                <CustomerCell booking={b} onFillDetails={props.onFillDetails} />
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
              {/* What the owner checks after booking: toasts stand clear of it
                  where they can, and before it of the buttons pressed next. */}
              <TableCell {...toastKeepClearArea}>{formatClock(b.startTime)}</TableCell>
              <TableCell {...toastKeepClearArea}>{formatClock(b.endTime)}</TableCell>
              <TableCell {...toastKeepClearArea}>
                <TimeLeft booking={b} />
              </TableCell>
              <TableCell {...toastKeepClearArea}>
                <StatusBadge status={b.status} />
              </TableCell>
              <TableCell>
                <FoodCell booking={b} onDeleteFood={actions.onDeleteFood} />
              </TableCell>
              <TableCell data-testid={`text-price-${b.id}`}>{rupees(bookingAmount(b))}</TableCell>
              <TableCell>
                <RowMenu
                  booking={b}
                  actions={actions}
                  testId={`button-actions-booking-${b.id}`}
                  withSeatChange
                  onChangeSeat={props.onChangeSeat}
                />
              </TableCell>
            </TableRow>
          ))}
        </TableBody>
      </Table>
    </div>
  );
}, sameEntry);
