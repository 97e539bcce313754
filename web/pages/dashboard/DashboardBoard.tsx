// What the seat dashboard shows of itself: the heading with "Add Booking",
// a card per device category and the bookings in four tabs with the
// toolbar. It only draws what it is given; the page holds the data, the
// state, the status ticker and the dialogs.

import { Plus } from "lucide-react";
import { memo } from "react";
import { tourTarget } from "@/app/tourTarget";
import type { Booking, DeviceConfig } from "@/data/records";
import { BookingList } from "@/pages/bookings/BookingList";
import type { BookingListActions } from "@/pages/bookings/BookingListTypes";
import { Button } from "@/ui/button";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "@/ui/tabs";
import { toastKeepClear } from "@/ui/toast-placement";
import { Tooltip, TooltipContent, TooltipTrigger } from "@/ui/tooltip";
import { CategoryCard } from "./CategoryCard";
import { categoryColorClass, categoryIcon } from "./categoryIcons";
import { tabList, type CategorySeats, type DashboardTab } from "./dashboardSeats";
import { PaymentToolbar, type BookingSelection } from "./payment/PaymentToolbar";

export const DASHBOARD_TABS: { value: DashboardTab; label: string; short: string }[] = [
  { value: "all-in-one", label: "All in One", short: "All" },
  { value: "walk-in", label: "Walk-in List", short: "Walk-in" },
  { value: "upcoming", label: "Upcoming", short: "Upcoming" },
  { value: "happy-hours", label: "Happy Hours", short: "Happy Hr" },
];

/** Each tab's bookings, from the page's sorted main list. */
export function tabLists(main: readonly Booking[]): Record<DashboardTab, Booking[]> {
  return Object.fromEntries(DASHBOARD_TABS.map((t) => [t.value, tabList(main, t.value)])) as Record<
    DashboardTab,
    Booking[]
  >;
}

// Opening a dialog or changing a card re-renders the page; the lists only
// when their own bookings, callbacks or selection change.
const TabBookingList = memo(BookingList);

function WithTooltip({ text, children }: { text: string; children: React.ReactElement }) {
  return (
    <Tooltip>
      <TooltipTrigger asChild>
        <span className="inline-flex">{children}</span>
      </TooltipTrigger>
      <TooltipContent>{text}</TooltipContent>
    </Tooltip>
  );
}

export interface DashboardBoardProps {
  configs: readonly DeviceConfig[];
  /** The free seats of each category, in the order of `configs`. */
  available: readonly CategorySeats[];
  /** The full list, completed bookings included, for the toolbar. */
  bookings: readonly Booking[];
  lists: Record<DashboardTab, Booking[]>;
  tab: DashboardTab;
  onTabChange: (tab: DashboardTab) => void;
  selection: BookingSelection;
  actions: BookingListActions;
  onAddBooking: () => void;
  onViewDetails: (category: string) => void;
}

export function DashboardBoard({
  configs,
  available,
  bookings,
  lists,
  tab,
  onTabChange,
  selection,
  actions,
  onAddBooking,
  onViewDetails,
}: DashboardBoardProps) {
  return (
    <>
      <div className="flex flex-wrap items-center justify-between gap-4">
        <div>
          <h1 className="text-3xl font-bold">Seat Management</h1>
          <p className="text-muted-foreground">Monitor and manage all gaming seats</p>
        </div>
        <WithTooltip text="Create a new booking for any available gaming seat (Ctrl+N)">
          <Button
            data-testid="button-add-booking"
            {...tourTarget("add-booking-button")}
            {...toastKeepClear}
            onClick={onAddBooking}
          >
            <Plus className="h-4 w-4" />
            Add Booking
          </Button>
        </WithTooltip>
      </div>

      <div className="grid gap-4 sm:grid-cols-2 lg:grid-cols-4" {...tourTarget("category-cards")}>
        {configs.map((config, index) => (
          <CategoryCard
            key={config.id}
            title={config.category}
            icon={categoryIcon(config.category, index)}
            available={available[index]?.seats.length ?? 0}
            total={config.count}
            color={categoryColorClass(index)}
            onViewDetails={() => onViewDetails(config.category)}
          />
        ))}
      </div>

      <Tabs
        value={tab}
        onValueChange={(value) => onTabChange(value as DashboardTab)}
        data-testid="tabs-bookings"
        {...tourTarget("view-toggle")}
      >
        <div className="flex flex-wrap items-center justify-between gap-3">
          <TabsList>
            {DASHBOARD_TABS.map((t) => (
              <TabsTrigger key={t.value} value={t.value} data-testid={`tab-${t.value}`}>
                <span className="hidden sm:inline">{t.label}</span>
                <span className="sm:hidden">{t.short}</span>
                &nbsp;({lists[t.value].length})
              </TabsTrigger>
            ))}
          </TabsList>
          <PaymentToolbar bookings={bookings} selection={selection} />
        </div>
        {DASHBOARD_TABS.map((t) => (
          <TabsContent
            key={t.value}
            value={t.value}
            {...(t.value === "all-in-one" ? tourTarget("booking-table") : {})}
          >
            <TabBookingList
              bookings={lists[t.value]}
              {...actions}
              {...(t.value === "happy-hours"
                ? { onDeleteEntry: undefined, onDeleteMany: undefined }
                : {})}
              showDateColumn={t.value !== "walk-in"}
              showTypeColumn={t.value === "all-in-one"}
              selectedBookings={selection.selectedIds}
              onToggleSelection={selection.toggle}
            />
          </TabsContent>
        ))}
      </Tabs>
    </>
  );
}
