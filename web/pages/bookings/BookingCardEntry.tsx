import { memo } from "react";
import { Clock, Monitor, User } from "lucide-react";
import type { Booking } from "@/data/records";
import { Badge } from "@/ui/badge";
import { Card, CardContent } from "@/ui/card";
import { mergeClassNames } from "@/ui/merge-class-names";
import { Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from "@/ui/table";
import {
  EntryCheckbox,
  isEntrySelected,
  PromotionBadges,
  RowCheckbox,
  SELECTED,
  sameEntry,
  type BookingEntryProps,
} from "./BookingEntryParts";
import { entryTotal, rupees } from "./bookingListEntries";
import { formatClock, formatDay } from "./bookingListFormat";
import { CustomerCell, FoodLines, whatsappText } from "./BookingListCells";
import { CARD_GROUP_LABELS, GroupMenu, RowMenu } from "./BookingListMenus";
import { SessionCountdown } from "./SessionCountdown";
import { StatusBadge } from "./StatusBadge";

/** One entry of the card layout. */
export const BookingCardEntry = memo(function BookingCardEntry(props: BookingEntryProps) {
  const { entry, selected, onToggleSelection, actions } = props;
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
      data-testid={`session-card-${entry.key}`}
      className={mergeClassNames(isEntrySelected(entry, selected) && SELECTED)}
    >
      <CardContent className="space-y-3 p-4">
        <div className="flex flex-wrap items-center gap-2">
          <EntryCheckbox entry={entry} selected={selected} onToggleSelection={onToggleSelection} />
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
              actions={actions}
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
                <TableCell>
                  <RowCheckbox
                    booking={b}
                    selected={selected}
                    onToggleSelection={onToggleSelection}
                  />
                </TableCell>
                <TableCell>{b.seatName}</TableCell>
                <TableCell>
                  <CustomerCell booking={b} onFillDetails={props.onFillDetails} />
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
                    actions={actions}
                    testId={`button-actions-card-booking-${b.id}`}
                    withSeatChange={false}
                    onChangeSeat={props.onChangeSeat}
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
              <FoodLines key={b.id} booking={b} onDeleteFood={actions.onDeleteFood} compact />
            ))}
          </div>
        )}
      </CardContent>
    </Card>
  );
}, sameEntry);
