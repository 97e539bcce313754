// The dashboard's first drawing in a session cost about three times a later
// one: the page waited for its two reads behind a loading line, the script
// engine compiled the board's functions as they were first called, and
// WebKit laid out its tables, badges and countdowns for the first time.
// When the page's code has been loaded ahead and the dashboard has not been
// drawn yet, this reads the page's two lists into the query cache (the
// first opening then draws them at once, as a later opening does, and reads
// them again behind them when they are no longer fresh), then draws the
// board and its closed dialogs once with those lists, off screen and
// hidden, lays them out and lets them go in the same task: the same records
// through the same code, the long list windowed as on the page. It writes
// nothing, starts no ticker or sound, shows nothing, registers no shortcut,
// and leaves no element, timer or observer behind.

import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import type { ReactNode } from "react";
import { getTime } from "@/app/clock/serverClock";
import { queryClient } from "@/data/queryClient";
import { queryKeys } from "@/data/queryKeys";
import type { Booking, DeviceConfig } from "@/data/records";
import { AddBookingDialog } from "@/pages/bookings/AddBookingDialog";
import { loadBookings, loadDeviceConfigs } from "@/pages/bookings/bookingHelpers";
import { ViewModeStorage } from "@/pages/bookings/bookingViewMode";
import { drawOnceOffScreen } from "@/shared/drawOnceOffScreen";
import { TooltipProvider } from "@/ui/tooltip";
import { DashboardBoard, tabLists } from "./DashboardBoard";
import { mainList, seatsByCategory } from "./dashboardSeats";
import { useBookingSelection } from "./payment/PaymentToolbar";
import { SeatAvailabilityDialog } from "./SeatAvailabilityDialog";
import type { LifecycleDeps } from "./sessionLifecycle";
import { useSessionDialogs } from "./sessionDialogs/useSessionDialogs";

let pageDrawn = false;

/** The page has drawn its board: its first drawing is behind it, nothing is left to warm. */
export function noteDashboardDrawn(): void {
  pageDrawn = true;
}

const nothing = () => {};

const QUIET_DEPS: LifecycleDeps = {
  now: getTime,
  notify: nothing,
  playSound: nothing,
  refresh: nothing,
};

/** The page's drawing of the lists, without its queries, ticker, shortcuts or keep-alive. */
function WarmDashboard({ bookings, configs }: { bookings: Booking[]; configs: DeviceConfig[] }) {
  const { available, configured } = seatsByCategory(configs, bookings);
  const main = mainList(bookings, false);
  const lists = tabLists(main);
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
        configs={configs}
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
function drawBoardOnceOffScreen(drawing: ReactNode): void {
  const main = document.querySelector("main");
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
  try {
    drawOnceOffScreen(
      <QueryClientProvider client={cache}>
        <ViewModeStorage value={false}>
          <TooltipProvider>{drawing}</TooltipProvider>
        </ViewModeStorage>
      </QueryClientProvider>,
      { width: `${main?.clientWidth || 1200}px` },
    );
  } finally {
    cache.clear();
  }
}

/** Once, at an idle moment after the page's code has loaded, while it has not been drawn. */
export function warmUpDashboard(): void {
  if (pageDrawn) return;
  void Promise.all([
    queryClient.fetchQuery({ queryKey: queryKeys.bookings, queryFn: loadBookings }),
    queryClient.fetchQuery({ queryKey: queryKeys.deviceConfigs, queryFn: loadDeviceConfigs }),
  ]).then(
    ([bookings, configs]) => {
      if (pageDrawn) return;
      drawBoardOnceOffScreen(<WarmDashboard bookings={bookings} configs={configs} />);
    },
    // The page reads them again when it opens, and says so as it always does.
    nothing,
  );
}
