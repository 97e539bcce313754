import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Plus, Save, Trash2 } from "lucide-react";
import { useAuth } from "@/app/auth/AuthProvider";
import { isDesktopShell } from "@/data/desktopShell";
import { queryKeys, type QueryKey } from "@/data/queryKeys";
import type { DeviceConfig } from "@/data/records";
import { markStale, staleAfter } from "@/data/staleAfterWrite";
import { errorMessage } from "@/shared/errorMessage";
import { Button } from "@/ui/button";
import { ConfirmDialog } from "@/ui/confirm-dialog";
import { Separator } from "@/ui/separator";
import { toast } from "@/ui/use-toast";
import { AddDeviceCategoryDialog, type NewCategory } from "./AddDeviceCategoryDialog";
import { AutoSaveStatusLine } from "./AutoSaveStatusLine";
import { CustomCategoryCard } from "./CustomCategoryCard";
import { DeviceCategoryCard } from "./DeviceCategoryCard";
import { DirectorySyncCard } from "./DirectorySyncCard";
import { PricingSections } from "./PricingSections";
import { ProfileSection } from "./ProfileSection";
import { StaffSection } from "./StaffSection";
import {
  DEFAULT_WINDOW,
  buildSettingsState,
  customCategoriesOf,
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
import { addCategory, removeDeviceCategory, saveHappyHourWindows } from "./settingsWrites";
import { settingsWriteQueue } from "./settingsWriteQueue";
import { useSettingsSave } from "./useSettingsSave";
import { useStoredLists } from "./useStoredLists";
import {
  addPersonPricingCategory,
  readPersonPricingCategories,
  readPriceVisibility,
  writePriceVisibility,
  type PriceVisibilityMap,
} from "./websiteStorageMaps";

const queue = settingsWriteQueue;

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

export function SettingsPage() {
  const queryClient = useQueryClient();
  const { isAdmin } = useAuth();
  const desktop = isDesktopShell();
  const lists = useStoredLists();

  // Opened again, the lists are there already: the first render draws them,
  // rather than empty cards that the lists fill a render later.
  const builtFrom = useRef<StoredLists | null>(lists);
  const [state, setState] = useState<SettingsState>(() =>
    lists
      ? buildSettingsState(lists, initialSettingsState(), readPersonPricingCategories())
      : initialSettingsState(),
  );
  const [ready, setReady] = useState(lists !== null);
  const [visibility, setVisibility] = useState<PriceVisibilityMap>(readPriceVisibility);
  const [adding, setAdding] = useState(false);
  const [pendingDelete, setPendingDelete] = useState<string | null>(null);
  const [deleting, setDeleting] = useState(false);

  // The latest state, for the happy-hour writes that start from it.
  const stateRef = useRef(state);
  stateRef.current = state;
  const { saveChanges, holdsChanges } = useSettingsSave(state, ready);

  const invalidate = useCallback(
    (keys: readonly QueryKey[]) => markStale(queryClient, keys),
    [queryClient],
  );

  // Rebuild the page state whenever a list arrives or changes. While the page
  // holds changes not yet saved, those stay and only categories come and go.
  useEffect(() => {
    if (!lists || lists === builtFrom.current) return;
    builtFrom.current = lists;
    setState((previous) => {
      const rebuilt = buildSettingsState(lists, previous, readPersonPricingCategories());
      const next = holdsChanges(previous)
        ? mergeSettingsState(previous, rebuilt, lists.devices)
        : rebuilt;
      return shareUnchanged(previous, next);
    });
    setReady(true);
  }, [lists, holdsChanges]);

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
        .finally(() => void invalidate(staleAfter.deviceWrite)),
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
        void invalidate(staleAfter.categoryAdd);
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
      void invalidate(staleAfter.deviceWrite);
      toast({ title: "Success", description: "Device category deleted" });
    } catch (error) {
      toast({
        title: "Error",
        description: errorMessage(error, "Failed to delete device category"),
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
        void invalidate(staleAfter.happyHourWindows);
        toast({ title: "Success", description: "Happy hours configuration saved" });
      } catch (error) {
        toast({
          title: "Error",
          description: errorMessage(error, "Failed to save happy hours configuration"),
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
