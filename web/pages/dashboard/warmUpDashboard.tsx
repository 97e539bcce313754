// The dashboard's first drawing in a session cost about three times a later
// one: the page waited for its two reads behind a loading line, the script
// engine compiled the board's functions as they were first called, and
// WebKit laid out its tables, badges and countdowns for the first time.
// When the page's code has been loaded ahead and the dashboard has not been
// drawn yet, this reads the page's two lists into the query cache (the
// first opening then draws them at once, as a later opening does, and reads
// them again behind them when they are no longer fresh), and draws the
// board and its closed dialogs once with made-up bookings, off screen and
// hidden, lays them out and lets them go in the same task. It writes
// nothing, starts no ticker or sound, shows nothing, registers no shortcut,
// and leaves no element, timer or observer behind.

import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { useMemo, type ReactNode } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { getTime } from "@/app/clock/serverClock";
import { queryClient } from "@/data/queryClient";
import { queryKeys } from "@/data/queryKeys";
import type { Booking, DeviceConfig } from "@/data/records";
import { AddBookingDialog } from "@/pages/bookings/AddBookingDialog";
import { loadBookings, loadDeviceConfigs } from "@/pages/bookings/bookingHelpers";
import { ViewModeStorage } from "@/pages/bookings/bookingViewMode";
import { TooltipProvider } from "@/ui/tooltip";
import { DASHBOARD_TABS, DashboardBoard } from "./DashboardBoard";
import { mainList, seatsByCategory, tabList, type DashboardTab } from "./dashboardSeats";
import { useBookingSelection } from "./payment/PaymentToolbar";
import { SeatAvailabilityDialog } from "./SeatAvailabilityDialog";
import type { LifecycleDeps } from "./sessionLifecycle";
import { useSessionDialogs } from "./sessionDialogs/useSessionDialogs";

let pageDrawn = false;

/** The page has drawn its board: its first drawing is behind it, nothing is left to warm. */
export function noteDashboardDrawn(): void {
  pageDrawn = true;
}

const MINUTE_MS = 60_000;
const nothing = () => {};

const MADE_UP_CONFIGS: DeviceConfig[] = [
  {
    id: "warm-pc",
    category: "PC",
    count: 6,
    seats: ["PC-1", "PC-2", "PC-3", "PC-4", "PC-5", "PC-6"],
  },
  { id: "warm-ps5", category: "PS5", count: 2, seats: [] },
];

/** A booking of each kind the list draws differently, around `now`. */
export function madeUpBookings(now: Date): Booking[] {
  const at = (minutes: number) => new Date(now.getTime() + minutes * MINUTE_MS);
  const booking = (id: string, seat: string, fields: Partial<Booking>): Booking => ({
    id: `warm-${id}`,
    bookingCode: `BK-${id}`,
    groupId: null,
    groupCode: null,
    category: seat.startsWith("PS5") ? "PS5" : "PC",
    seatNumber: Number(seat.slice(seat.indexOf("-") + 1)),
    seatName: seat,
    customerName: `Customer ${id}`,
    whatsappNumber: "9876543210",
    startTime: at(-30),
    endTime: at(90),
    price: "120",
    status: "running",
    bookingType: ["walk-in"],
    pausedRemainingTime: null,
    personCount: 1,
    paymentMethod: null,
    cashAmount: null,
    upiAmount: null,
    paymentStatus: "unpaid",
    lastPaymentAction: null,
    foodOrders: [],
    originalPrice: null,
    discountApplied: null,
    bonusHoursApplied: null,
    promotionDetails: null,
    isPromotionalDiscount: 0,
    isPromotionalBonus: 0,
    manualDiscountPercentage: null,
    manualFreeHours: null,
    discount: null,
    bonus: null,
    createdAt: at(-31),
    ...fields,
  });
  const group = { groupId: "GRP-WARM", groupCode: "GRP-WARM" };
  return [
    booking("1", "PC-1", {
      foodOrders: [{ foodId: "warm-food", foodName: "Tea", price: "20", quantity: 2 }],
    }),
    booking("2", "PC-2", { ...group, endTime: at(3) }),
    booking("3", "PC-3", { ...group, endTime: at(3) }),
    booking("4", "PC-4", { status: "paused", pausedRemainingTime: 30 * MINUTE_MS }),
    booking("5", "PS5-1", {
      status: "upcoming",
      bookingType: ["upcoming"],
      startTime: at(120),
      endTime: at(180),
      customerName: "Pending customer",
      whatsappNumber: null,
    }),
    booking("6", "PC-5", {
      status: "completed",
      endTime: at(-5),
      manualDiscountPercentage: 10,
      manualFreeHours: "0:30",
    }),
    booking("7", "PS5-2", {
      status: "expired",
      bookingType: ["walk-in", "happy-hours"],
      endTime: at(-1),
      bonusHoursApplied: "1",
      personCount: 2,
    }),
  ];
}

const QUIET_DEPS: LifecycleDeps = {
  now: getTime,
  notify: nothing,
  playSound: nothing,
  refresh: nothing,
};

/** The page's drawing without its data, ticker, shortcuts or keep-alive. */
function WarmDashboard({ now }: { now: Date }) {
  const bookings = useMemo(() => madeUpBookings(now), [now]);
  const { available, configured } = seatsByCategory(MADE_UP_CONFIGS, bookings);
  const main = mainList(bookings, false);
  const lists = Object.fromEntries(
    DASHBOARD_TABS.map((t) => [t.value, tabList(main, t.value)]),
  ) as Record<DashboardTab, Booking[]>;
  const selection = useBookingSelection(bookings);
  const { handlers, dialogs } = useSessionDialogs(bookings, QUIET_DEPS);
  const actions = {
    ...handlers,
    onStopTimer: nothing,
    onStopTimerMany: nothing,
    onEndMany: nothing,
    onDeleteMany: nothing,
  };
  return (
    <div className="space-y-6 p-6">
      <DashboardBoard
        configs={MADE_UP_CONFIGS}
        available={available}
        bookings={bookings}
        lists={lists}
        tab="all-in-one"
        onTabChange={nothing}
        selection={selection}
        actions={actions}
        onAddBooking={nothing}
        onViewDetails={nothing}
      />
      <AddBookingDialog
        open={false}
        onOpenChange={nothing}
        onConfirm={nothing}
        availableSeats={available}
        configuredSeats={configured}
      />
      <SeatAvailabilityDialog
        open={false}
        onOpenChange={nothing}
        category=""
        config={undefined}
        bookings={bookings}
      />
      {dialogs}
    </div>
  );
}

/**
 * Draws `drawing` once in a hidden box as wide as the page's main area,
 * lays it out and lets it go. Its queries read nothing: they belong to a
 * cache of their own whose queries are all switched off.
 */
function drawOnceOffScreen(drawing: ReactNode): void {
  const main = document.querySelector("main");
  const box = document.createElement("div");
  box.setAttribute("aria-hidden", "true");
  Object.assign(box.style, {
    position: "fixed",
    left: "-100000px",
    top: "0",
    width: `${main?.clientWidth || 1200}px`,
    visibility: "hidden",
    pointerEvents: "none",
  });
  const cache = new QueryClient({
    defaultOptions: {
      queries: {
        enabled: false,
        queryFn: () => Promise.resolve(null),
        retry: false,
        staleTime: Infinity,
      },
    },
  });
  document.body.appendChild(box);
  const root = createRoot(box);
  try {
    flushSync(() =>
      root.render(
        <QueryClientProvider client={cache}>
          <ViewModeStorage value={false}>
            <TooltipProvider>{drawing}</TooltipProvider>
          </ViewModeStorage>
        </QueryClientProvider>,
      ),
    );
    void box.offsetHeight;
  } finally {
    root.unmount();
    box.remove();
    cache.clear();
  }
}

/** Once, at an idle moment after the page's code has loaded, while it has not been drawn. */
export function warmUpDashboard(): void {
  if (pageDrawn) return;
  void queryClient.prefetchQuery({ queryKey: queryKeys.bookings, queryFn: loadBookings });
  void queryClient.prefetchQuery({ queryKey: queryKeys.deviceConfigs, queryFn: loadDeviceConfigs });
  drawOnceOffScreen(<WarmDashboard now={getTime()} />);
}
