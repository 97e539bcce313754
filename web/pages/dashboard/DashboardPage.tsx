// "Seat Management": per-category availability, the bookings in four tabs,
// the toolbar, and the session actions. While shown it runs the status
// ticker that starts due upcoming bookings and expires finished ones.

import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback, useMemo, useState } from "react";
import { useServerClock } from "@/app/clock/useServerClock";
import { InstallPrompt } from "@/app/install/InstallPrompt";
import { useRegisterShortcuts } from "@/app/shortcuts/ShortcutsProvider";
import type { Shortcut } from "@/app/shortcuts/shortcut";
import { useKeyboardShortcuts } from "@/app/shortcuts/useKeyboardShortcuts";
import { useSound } from "@/app/sound/useSound";
import { useKeepAlive } from "@/app/useKeepAlive";
import { queryKeys } from "@/data/queryKeys";
import type { Booking, DeviceConfig } from "@/data/records";
import { markStale, staleAfter } from "@/data/staleAfterWrite";
import { DashboardGuidance } from "@/onboarding/DashboardGuidance";
import { AddBookingDialog } from "@/pages/bookings/AddBookingDialog";
import type { AddBookingRequest } from "@/pages/bookings/AddBookingDialogRequest";
import { loadBookings, loadDeviceConfigs } from "@/pages/bookings/bookingHelpers";
import { toast } from "@/ui/toast-store";
import { TooltipProvider } from "@/ui/tooltip";
import { DashboardBoard, tabLists } from "./DashboardBoard";
import { deleteGroupDescription, endGroupDescription } from "./groupConfirmation";
import { mainList, seatsByCategory, type DashboardTab } from "./dashboardSeats";
import { useBookingSelection } from "./payment/PaymentToolbar";
import { SeatAvailabilityDialog } from "./SeatAvailabilityDialog";
import { useSessionDialogs } from "./sessionDialogs/useSessionDialogs";
import { SessionConfirmDialog, type SessionConfirmation } from "./SessionConfirmDialog";
import {
  createFromRequest,
  deleteGroup,
  endGroup,
  pauseGroup,
  toggleTimer,
  type LifecycleDeps,
} from "./sessionLifecycle";
import { useStatusTicker } from "./useStatusTicker";

export { readDashboardAhead } from "./dashboardQueries";

const EMPTY_BOOKINGS: Booking[] = [];
const EMPTY_CONFIGS: DeviceConfig[] = [];

export function DashboardPage() {
  const queryClient = useQueryClient();
  const { getTime } = useServerClock();
  const { playSound } = useSound();

  const bookingsQuery = useQuery({ queryKey: queryKeys.bookings, queryFn: loadBookings });
  const configsQuery = useQuery({ queryKey: queryKeys.deviceConfigs, queryFn: loadDeviceConfigs });
  const bookings = bookingsQuery.data ?? EMPTY_BOOKINGS;
  const configs = configsQuery.data ?? EMPTY_CONFIGS;

  const [addOpen, setAddOpen] = useState(false);
  const [tab, setTab] = useState<DashboardTab>("all-in-one");
  const [hideCompleted, setHideCompleted] = useState(false);
  const [availability, setAvailability] = useState<{ open: boolean; category: string }>({
    open: false,
    category: "",
  });
  const [confirmation, setConfirmation] = useState<SessionConfirmation | null>(null);

  const deps = useMemo<LifecycleDeps>(
    () => ({
      now: getTime,
      notify: (fields) => void toast(fields),
      playSound: (cue) => playSound(cue),
      refresh: (keys) => markStale(queryClient, keys),
    }),
    [getTime, playSound, queryClient],
  );

  useStatusTicker(bookings, deps);
  useKeepAlive(bookings.some((b) => b.status === "running"));

  const { available, configured } = useMemo(
    () => seatsByCategory(configs, bookings),
    [configs, bookings],
  );
  const main = useMemo(() => mainList(bookings, hideCompleted), [bookings, hideCompleted]);
  const lists = useMemo(() => tabLists(main), [main]);

  const byId = useCallback((id: string) => bookings.find((b) => b.id === id), [bookings]);
  const many = useCallback(
    (ids: readonly string[]) => ids.map(byId).filter((b): b is Booking => b !== undefined),
    [byId],
  );

  const openAddBooking = useCallback(() => setAddOpen(true), []);
  const showAvailability = useCallback(
    (category: string) => setAvailability({ open: true, category }),
    [],
  );

  const refreshData = useCallback(() => {
    void markStale(queryClient, staleAfter.dashboardRefresh);
    toast({
      title: "Data Refreshed",
      description: "Bookings and device configs have been refreshed",
    });
  }, [queryClient]);

  const shortcuts = useMemo<Shortcut[]>(
    () => [
      {
        key: "n",
        ctrlKey: true,
        description: "Add new booking",
        category: "Dashboard",
        action: () => setAddOpen(true),
      },
      {
        key: "Enter",
        ctrlKey: true,
        description: "Add new booking",
        category: "Dashboard",
        action: () => setAddOpen(true),
      },
      {
        key: "u",
        ctrlKey: true,
        description: "Open upcoming bookings",
        category: "Dashboard",
        action: () => setTab("upcoming"),
      },
      {
        key: "r",
        ctrlKey: true,
        description: "Refresh data",
        category: "Dashboard",
        action: refreshData,
      },
      {
        key: "h",
        description: "Toggle completed bookings",
        category: "Dashboard",
        action: () => setHideCompleted((h) => !h),
      },
    ],
    [refreshData],
  );
  useKeyboardShortcuts(shortcuts);
  useRegisterShortcuts(shortcuts);

  const onConfirm = useCallback(
    (request: AddBookingRequest) => {
      void createFromRequest(request, bookings, deps);
    },
    [bookings, deps],
  );

  const selection = useBookingSelection(bookings);
  const { handlers: dialogHandlers, dialogs: sessionDialogs } = useSessionDialogs(bookings, deps);

  // Single-booking end and delete ask in the session dialogs; a group's end
  // and delete ask here, naming the group code and its seats.
  const actions = useMemo(
    () => ({
      ...dialogHandlers,
      onStopTimer: (id: string) => {
        const b = byId(id);
        if (b) void toggleTimer(b, deps);
      },
      onStopTimerMany: (ids: string[]) => void pauseGroup(many(ids), deps),
      onEndMany: (ids: string[]) => {
        const group = many(ids);
        if (group.length === 0) return;
        setConfirmation({
          title: "End All Sessions",
          description: endGroupDescription(group),
          confirmLabel: "End All",
          run: () => endGroup(group, deps),
        });
      },
      onDeleteMany: (ids: string[]) => {
        const group = many(ids);
        if (group.length === 0) return;
        setConfirmation({
          title: "Delete Booking Entries",
          description: deleteGroupDescription(group),
          confirmLabel: "Delete All",
          destructive: true,
          run: () => deleteGroup(group, deps),
        });
      },
    }),
    [dialogHandlers, byId, many, deps],
  );

  const loading = bookingsQuery.isLoading || configsQuery.isLoading;

  // The page is drawn once both lists are there: drawn with the bookings
  // alone, the category cards arriving a moment later pushed the list down
  // and laid out and drew the whole page a second time.
  if (loading) {
    return (
      <div className="space-y-2 p-6" data-testid="page-dashboard">
        <h1 className="text-3xl font-bold">Seat Management</h1>
        <p className="text-muted-foreground">Loading bookings...</p>
      </div>
    );
  }

  const availabilityConfig = configs.find((c) => c.category === availability.category);

  return (
    <TooltipProvider>
      <div className="space-y-6 p-6" data-testid="page-dashboard">
        <DashboardBoard
          configs={configs}
          available={available}
          bookings={bookings}
          lists={lists}
          tab={tab}
          onTabChange={setTab}
          selection={selection}
          actions={actions}
          onAddBooking={openAddBooking}
          onViewDetails={showAvailability}
        />

        <AddBookingDialog
          open={addOpen}
          onOpenChange={setAddOpen}
          onConfirm={onConfirm}
          availableSeats={available}
          configuredSeats={configured}
        />
        <SeatAvailabilityDialog
          open={availability.open}
          onOpenChange={(open) => setAvailability((a) => ({ ...a, open }))}
          category={availability.category}
          config={availabilityConfig}
          bookings={bookings}
        />
        {sessionDialogs}
        <InstallPrompt />
        <DashboardGuidance />
        <SessionConfirmDialog confirmation={confirmation} onClose={() => setConfirmation(null)} />
      </div>
    </TooltipProvider>
  );
}
