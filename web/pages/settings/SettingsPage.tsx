import {
  useCallback,
  useEffect,
  useMemo,
  useRef,
  useState,
  useSyncExternalStore,
  type ReactNode,
} from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Plus, Save, Trash2 } from "lucide-react";
import { useAuth } from "@/app/auth/AuthProvider";
import { apiRequest } from "@/data/apiRequest";
import { readCurrentSession } from "@/data/currentSession";
import { isDesktopShell } from "@/data/desktopShell";
import { queryKeys } from "@/data/queryKeys";
import type {
  DeviceConfig,
  HappyHoursConfig,
  HappyHoursPricing,
  PricingConfig,
} from "@/data/records";
import { normalizeSeatList } from "@/shared/seatList";
import { Button } from "@/ui/button";
import { ConfirmDialog } from "@/ui/confirm-dialog";
import { Separator } from "@/ui/separator";
import { toast } from "@/ui/use-toast";
import { AddDeviceCategoryDialog, type NewCategory } from "./AddDeviceCategoryDialog";
import { DeviceCategoryCard } from "./DeviceCategoryCard";
import { DirectorySyncCard } from "./DirectorySyncCard";
import { PricingSections } from "./PricingSections";
import { ProfileSection } from "./ProfileSection";
import { StaffSection } from "./StaffSection";
import {
  DEFAULT_WINDOW,
  buildSettingsState,
  changeSnapshot,
  customCategoriesOf,
  fullSaveDetails,
  initialSettingsState,
  mergeSettingsState,
  resizeSeats,
  shareUnchanged,
  toggleSeat,
  type CategoryState,
  type HappyHourWindow,
  type PriceRow,
  type SettingsState,
  type StoredLists,
} from "./settingsModel";
import {
  addCategory,
  removeDeviceCategory,
  saveHappyHourWindows,
  sendFullSave,
  stepCustomQuantity,
  toggleCustomSeat,
} from "./settingsWrites";
import {
  errorMessage,
  settingsWriteQueue,
  type AutoSaveClient,
  type AutoSaveStatus,
  type FullSaveOptions,
  type FullSaveResult,
} from "./settingsWriteQueue";
import {
  addPersonPricingCategory,
  readPersonPricingCategories,
  readPriceVisibility,
  writePriceVisibility,
  type PriceVisibilityMap,
} from "./websiteStorageMaps";

const queue = settingsWriteQueue;

/** Keys a device, price or happy-hour write leaves stale. */
const CONFIGURATION_KEYS = [
  queryKeys.deviceConfig,
  queryKeys.deviceConfigs,
  queryKeys.pricingConfig,
  queryKeys.happyHoursConfig,
  queryKeys.happyHoursPricing,
];

function statusText(status: AutoSaveStatus): string {
  switch (status.kind) {
    case "saving":
      return "Saving…";
    case "failed":
      return `Not saved: ${status.message}`;
    default:
      return "All changes saved";
  }
}

function AutoSaveStatusLine() {
  const status = useSyncExternalStore(
    (listener) => queue.subscribe(listener),
    () => queue.status,
  );
  return (
    <span
      className={
        status.kind === "failed" ? "text-sm text-destructive" : "text-sm text-muted-foreground"
      }
      data-testid="text-autosave-status"
      role="status"
    >
      {statusText(status)}
    </span>
  );
}

function Section({
  title,
  action,
  children,
}: {
  title: string;
  action?: ReactNode;
  children: ReactNode;
}) {
  return (
    <section className="space-y-4">
      <div className="flex flex-wrap items-center justify-between gap-2">
        <h2 className="text-2xl font-semibold">{title}</h2>
        {action}
      </div>
      {children}
    </section>
  );
}

/**
 * The four configuration lists, once all have arrived. A new value comes
 * only when none of them is being fetched, so a reload never mixes a fresh
 * list with one that was read before the last write.
 */
function useStoredLists(): StoredLists | null {
  const devices = useQuery<DeviceConfig[]>({ queryKey: queryKeys.deviceConfig });
  const pricing = useQuery<PricingConfig[]>({ queryKey: queryKeys.pricingConfig });
  const happyHours = useQuery<HappyHoursConfig[]>({ queryKey: queryKeys.happyHoursConfig });
  const happyHoursPricing = useQuery<HappyHoursPricing[]>({
    queryKey: queryKeys.happyHoursPricing,
  });
  const settled = ![devices, pricing, happyHours, happyHoursPricing].some((q) => q.isFetching);
  const last = useRef<StoredLists | null>(null);
  return useMemo(() => {
    if (!settled) return last.current;
    if (!devices.data || !pricing.data || !happyHours.data || !happyHoursPricing.data) {
      return last.current;
    }
    last.current = {
      devices: devices.data,
      pricing: pricing.data,
      happyHours: happyHours.data,
      happyHoursPricing: happyHoursPricing.data,
    };
    return last.current;
  }, [settled, devices.data, pricing.data, happyHours.data, happyHoursPricing.data]);
}

export function SettingsPage() {
  const queryClient = useQueryClient();
  const { isAdmin } = useAuth();
  const desktop = isDesktopShell();
  const lists = useStoredLists();

  const [state, setState] = useState<SettingsState>(initialSettingsState);
  const [ready, setReady] = useState(false);
  const [visibility, setVisibility] = useState<PriceVisibilityMap>(readPriceVisibility);
  const [adding, setAdding] = useState(false);
  const [pendingDelete, setPendingDelete] = useState<string | null>(null);
  const [deleting, setDeleting] = useState(false);

  // The latest state, for saves that start later (even after the page has gone).
  const stateRef = useRef(state);
  const baselineRef = useRef<string | null>(null);
  stateRef.current = state;
  const snapshot = useMemo(() => changeSnapshot(state), [state]);

  const invalidate = useCallback(
    (keys: readonly (readonly unknown[])[]) =>
      Promise.all(keys.map((queryKey) => queryClient.invalidateQueries({ queryKey }))),
    [queryClient],
  );

  // Rebuild the page state whenever a list arrives or changes. While the page
  // holds changes not yet saved, those stay and only categories come and go.
  useEffect(() => {
    if (!lists) return;
    setState((previous) => {
      const rebuilt = buildSettingsState(lists, previous, readPersonPricingCategories());
      const clean =
        baselineRef.current === null || changeSnapshot(previous) === baselineRef.current;
      const next = clean ? rebuilt : mergeSettingsState(previous, rebuilt, lists.devices);
      return shareUnchanged(previous, next);
    });
    setReady(true);
  }, [lists]);

  const runFullSave = useCallback(
    async ({ withMessages }: FullSaveOptions): Promise<FullSaveResult> => {
      const current = stateRef.current;
      const saved = changeSnapshot(current);
      try {
        await sendFullSave(current);
        const session = readCurrentSession();
        if (session && withMessages) {
          await apiRequest("POST", "/api/activity-logs", {
            userId: session.id,
            username: session.username,
            userRole: session.role,
            action: "update",
            entityType: "config",
            entityId: "device-pricing-settings",
            details: fullSaveDetails(current),
          });
          void invalidate([queryKeys.activityLogs]);
        }
        if (withMessages) {
          toast({
            title: "Settings Saved",
            description: "All configurations have been saved successfully!",
          });
        }
        return { snapshot: saved };
      } catch (error) {
        console.error("Save error:", error);
        if (withMessages) {
          toast({
            title: "Error",
            description: errorMessage(error) || "Failed to save some settings. Please try again.",
            variant: "destructive",
          });
        }
        throw error;
      } finally {
        void invalidate(CONFIGURATION_KEYS);
      }
    },
    [invalidate],
  );

  const autoSaveClient = useMemo<AutoSaveClient>(
    () => ({
      run: runFullSave,
      onSaved: (result) => {
        baselineRef.current = result.snapshot;
      },
      onFailed: (error) => {
        toast({
          title: "Error",
          description: errorMessage(error) || "Failed to save some settings. Please try again.",
          variant: "destructive",
        });
      },
    }),
    [runFullSave],
  );

  // The automatic save: the first snapshot once loaded is the baseline; any
  // other starts (or restarts) the 800 ms timer.
  useEffect(() => {
    if (!ready) return;
    if (baselineRef.current === null) {
      baselineRef.current = snapshot;
      return;
    }
    if (snapshot !== baselineRef.current) queue.scheduleAutoSave(autoSaveClient);
  }, [snapshot, ready, autoSaveClient]);

  // Leaving the page writes a waiting change at once instead of dropping it.
  useEffect(() => () => void queue.flush(), []);

  // "Save Changes" stores everything the page holds, so the baseline moves to
  // what it stored: the status line then says so truly, and a later change
  // back to the old baseline is a change again.
  const saveChanges = () => {
    void queue.fullSave(runFullSave, { withMessages: true }).then(
      (result) => {
        baselineRef.current = result.snapshot;
      },
      () => undefined,
    );
  };

  // ---- Device categories ----

  const setFixed = useCallback(
    (key: "pcConfig" | "ps5Config", update: (config: CategoryState) => CategoryState) =>
      setState((s) => ({ ...s, [key]: update(s[key]) })),
    [],
  );
  const onPcCount = useCallback(
    (n: number) =>
      setFixed("pcConfig", (c) => ({ ...c, count: n, seats: resizeSeats("PC", c.seats, n) })),
    [setFixed],
  );
  const onPs5Count = useCallback(
    (n: number) =>
      setFixed("ps5Config", (c) => ({ ...c, count: n, seats: resizeSeats("PS5", c.seats, n) })),
    [setFixed],
  );
  const onPcSeat = useCallback(
    (name: string) => setFixed("pcConfig", (c) => ({ ...c, seats: toggleSeat(c.seats, name) })),
    [setFixed],
  );
  const onPs5Seat = useCallback(
    (name: string) => setFixed("ps5Config", (c) => ({ ...c, seats: toggleSeat(c.seats, name) })),
    [setFixed],
  );

  const deletePc = useCallback(() => setPendingDelete("PC"), []);
  const deletePs5 = useCallback(() => setPendingDelete("PS5"), []);

  const deviceWrite = useCallback(
    (write: () => Promise<void>) =>
      queue
        .run(write)
        .catch((error: unknown) => console.error("Device setting was not saved:", error))
        .finally(() => void invalidate([queryKeys.deviceConfig, queryKeys.deviceConfigs])),
    [invalidate],
  );

  const devices = useMemo(() => lists?.devices ?? [], [lists]);
  const customCategories = useMemo(() => customCategoriesOf(devices), [devices]);

  const addNewCategory = useCallback(
    async ({ category, quantity, personPricing }: NewCategory) => {
      try {
        await queue.run(() => addCategory(category, quantity, personPricing));
      } finally {
        // All four lists are read again together, after the add's own read
        // of the device list gave the category its placeholder rows.
        void invalidate(CONFIGURATION_KEYS.filter((key) => key !== queryKeys.deviceConfig));
      }
      await queryClient.refetchQueries({ queryKey: queryKeys.deviceConfig });
      if (personPricing) {
        setState((s) => ({ ...s, personPricing: { ...s.personPricing, [category]: true } }));
      }
    },
    [invalidate, queryClient],
  );

  const confirmDelete = async () => {
    const category = pendingDelete;
    if (!category) return;
    setDeleting(true);
    const deletion = queue.run(() => removeDeviceCategory(category));
    if (category === "PC" || category === "PS5") {
      setFixed(category === "PC" ? "pcConfig" : "ps5Config", () => ({
        count: 0,
        seats: [],
        specifications: {},
      }));
    }
    try {
      await deletion;
      void invalidate([queryKeys.deviceConfig, queryKeys.deviceConfigs]);
      toast({ title: "Success", description: "Device category deleted" });
    } catch (error) {
      toast({
        title: "Error",
        description: errorMessage(error) || "Failed to delete device category",
        variant: "destructive",
      });
    } finally {
      setDeleting(false);
      setPendingDelete(null);
    }
  };

  // ---- Prices and happy hours ----

  const onPricingChange = useCallback((category: string, rows: PriceRow[]) => {
    setState((s) => {
      if (category === "PC") return { ...s, pcPricing: rows };
      if (category === "PS5") return { ...s, ps5Pricing: rows };
      const multi = rows.some((row) => row.personCount > 1);
      if (multi) addPersonPricingCategory(category);
      return {
        ...s,
        customPricingByCategory: { ...s.customPricingByCategory, [category]: rows },
        personPricing: multi ? { ...s.personPricing, [category]: true } : s.personPricing,
      };
    });
  }, []);

  const onHappyPricingChange = useCallback((category: string, rows: PriceRow[]) => {
    setState((s) => {
      if (category === "PC") return { ...s, pcHappyHoursPricing: rows };
      if (category === "PS5") return { ...s, ps5HappyHoursPricing: rows };
      return {
        ...s,
        customHappyHoursPricingByCategory: {
          ...s.customHappyHoursPricingByCategory,
          [category]: rows,
        },
      };
    });
  }, []);

  const onWindowsChange = useCallback((category: string, windows: HappyHourWindow[]) => {
    setState((s) => {
      if (category === "PC") return { ...s, pcTimeSlots: windows };
      if (category === "PS5") return { ...s, ps5TimeSlots: windows };
      return {
        ...s,
        customHappyHoursTimeSlotsByCategory: {
          ...s.customHappyHoursTimeSlotsByCategory,
          [category]: windows,
        },
      };
    });
  }, []);

  const onCustomEnabledChange = useCallback((category: string, enabled: boolean) => {
    setState((s) => ({
      ...s,
      customHappyHoursEnabledByCategory: {
        ...s.customHappyHoursEnabledByCategory,
        [category]: enabled,
      },
    }));
  }, []);

  const writeFixedWindows = useCallback(
    async (category: string, windows: HappyHourWindow[], enabled: boolean) => {
      try {
        await queue.run(() => saveHappyHourWindows(category, windows, enabled));
        void invalidate([queryKeys.happyHoursConfig]);
        toast({ title: "Success", description: "Happy hours configuration saved" });
      } catch (error) {
        toast({
          title: "Error",
          description: errorMessage(error) || "Failed to save happy hours configuration",
          variant: "destructive",
        });
      }
    },
    [invalidate],
  );

  const onFixedEnabledChange = useCallback(
    (category: string, enabled: boolean) => {
      const s = stateRef.current;
      const held = category === "PC" ? s.pcTimeSlots : s.ps5TimeSlots;
      // A category without windows is stored (and now shown) with the default one.
      const windows = held.length === 0 ? [{ ...DEFAULT_WINDOW }] : held;
      setState((was) =>
        category === "PC"
          ? { ...was, pcHappyHoursEnabled: enabled, pcTimeSlots: windows }
          : { ...was, ps5HappyHoursEnabled: enabled, ps5TimeSlots: windows },
      );
      void writeFixedWindows(category, windows, enabled);
    },
    [writeFixedWindows],
  );

  const onFixedAddWindow = useCallback(
    (category: string) => {
      const s = stateRef.current;
      const windows = [
        ...(category === "PC" ? s.pcTimeSlots : s.ps5TimeSlots),
        { ...DEFAULT_WINDOW },
      ];
      const enabled = category === "PC" ? s.pcHappyHoursEnabled : s.ps5HappyHoursEnabled;
      setState((was) =>
        category === "PC" ? { ...was, pcTimeSlots: windows } : { ...was, ps5TimeSlots: windows },
      );
      void writeFixedWindows(category, windows, enabled);
    },
    [writeFixedWindows],
  );

  const onVisibilityChange = useCallback((category: string, shown: boolean) => {
    setVisibility((map) => writePriceVisibility(map, category, shown));
  }, []);

  const showProfile = !desktop || isAdmin;
  const showStaff = isAdmin;

  return (
    <div className="space-y-8" data-testid="page-settings">
      <div className="flex flex-wrap items-center justify-between gap-3">
        <div>
          <h1 className="text-3xl font-bold" data-testid="text-settings-title">
            Settings
          </h1>
          <p className="text-muted-foreground">Configure devices and pricing</p>
        </div>
        <div className="flex items-center gap-3">
          <AutoSaveStatusLine />
          <Button data-testid="button-save-changes" onClick={saveChanges}>
            <Save />
            Save Changes
          </Button>
        </div>
      </div>

      <DirectorySyncCard />

      <Section
        title="Device Configuration"
        action={
          <Button data-testid="button-add-configuration" onClick={() => setAdding(true)}>
            <Plus />
            Add Configuration
          </Button>
        }
      >
        <div className="grid gap-4 md:grid-cols-2 xl:grid-cols-3">
          <DeviceCategoryCard
            title="PC"
            description="Configure PC devices"
            count={state.pcConfig.count}
            onCountChange={onPcCount}
            seats={state.pcConfig.seats}
            onToggleSeat={onPcSeat}
            onDelete={deletePc}
          />
          {customCategories.map((category) => {
            const row = devices.find((d) => d.category === category) as DeviceConfig;
            return (
              <CustomCategoryCard
                key={category}
                row={row}
                onWrite={deviceWrite}
                onDelete={setPendingDelete}
              />
            );
          })}
          <DeviceCategoryCard
            title="PS5"
            description="Configure PS5 devices"
            count={state.ps5Config.count}
            onCountChange={onPs5Count}
            seats={state.ps5Config.seats}
            onToggleSeat={onPs5Seat}
            onDelete={deletePs5}
          />
        </div>
      </Section>

      <PricingSections
        state={state}
        customCategories={customCategories}
        visibility={visibility}
        onVisibilityChange={onVisibilityChange}
        onPricingChange={onPricingChange}
        onHappyPricingChange={onHappyPricingChange}
        onWindowsChange={onWindowsChange}
        onCustomEnabledChange={onCustomEnabledChange}
        onFixedEnabledChange={onFixedEnabledChange}
        onFixedAddWindow={onFixedAddWindow}
      />

      {showProfile ? (
        <>
          <Separator />
          <ProfileSection />
        </>
      ) : null}
      {showStaff ? (
        <>
          <Separator />
          <StaffSection />
        </>
      ) : null}

      <AddDeviceCategoryDialog
        open={adding}
        onOpenChange={setAdding}
        existing={devices.map((d) => d.category)}
        onAdd={addNewCategory}
      />

      <ConfirmDialog
        alert
        open={pendingDelete !== null}
        onOpenChange={(open) => (open ? undefined : setPendingDelete(null))}
        icon={<Trash2 className="h-5 w-5 text-destructive" />}
        title={<>Delete {pendingDelete} category?</>}
        description={
          <>
            This will permanently remove all {pendingDelete} devices and their seat visibility
            settings. This action cannot be undone.
          </>
        }
        cancelLabel="Keep category"
        destructive
        confirmLabel="Delete category"
        pendingLabel="Deleting…"
        pending={deleting}
        keepOpenWhilePending
        onConfirm={() => void confirmDelete()}
        confirmTestId="button-confirm-delete-category"
      />
    </div>
  );
}

/** A custom category's card: its count and seats come straight from the loaded row. */
function CustomCategoryCard({
  row,
  onWrite,
  onDelete,
}: {
  row: DeviceConfig;
  onWrite: (write: () => Promise<void>) => Promise<void>;
  onDelete: (category: string) => void;
}) {
  const seats = useMemo(() => normalizeSeatList(row.category, row.count, row.seats), [row]);
  const onCount = useCallback(
    (n: number) => void onWrite(() => stepCustomQuantity(row.id, n - row.count)),
    [onWrite, row.id, row.count],
  );
  const onSeat = useCallback(
    (name: string) => void onWrite(() => toggleCustomSeat(row.id, name)),
    [onWrite, row.id],
  );
  const remove = useCallback(() => onDelete(row.category), [onDelete, row.category]);
  return (
    <DeviceCategoryCard
      title={row.category}
      description={`Configure ${row.category} devices`}
      count={row.count}
      onCountChange={onCount}
      seats={seats}
      onToggleSeat={onSeat}
      onDelete={remove}
    />
  );
}
