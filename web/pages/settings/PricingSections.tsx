import { memo, useCallback } from "react";
import { Label } from "@/ui/label";
import { Switch } from "@/ui/switch";
import { HappyHoursWindowCard } from "./HappyHoursWindowCard";
import { HappyHoursPricingEditor, PricingTierEditor } from "./PriceRowsEditor";
import {
  DEFAULT_WINDOW,
  customHappyHoursEnabled,
  type HappyHourWindow,
  type PriceRow,
  type SettingsState,
} from "./settingsModel";
import { isPriceShown, type PriceVisibilityMap } from "./websiteStorageMaps";

export interface PricingSectionsProps {
  state: SettingsState;
  customCategories: readonly string[];
  visibility: PriceVisibilityMap;
  onVisibilityChange: (category: string, shown: boolean) => void;
  onPricingChange: (category: string, rows: PriceRow[]) => void;
  onHappyPricingChange: (category: string, rows: PriceRow[]) => void;
  onWindowsChange: (category: string, windows: HappyHourWindow[]) => void;
  onCustomEnabledChange: (category: string, enabled: boolean) => void;
  /** PC and PS5: the switch and "+ Add Time Slot" write at once. */
  onFixedEnabledChange: (category: string, enabled: boolean) => void;
  onFixedAddWindow: (category: string) => void;
}

const VisibilitySwitch = memo(function VisibilitySwitch({
  category,
  label,
  shown,
  onChange,
  testId,
}: {
  category: string;
  label: string;
  shown: boolean;
  onChange: (category: string, shown: boolean) => void;
  testId: string;
}) {
  const id = `${testId}`;
  return (
    <div className="flex items-center gap-2">
      <Switch
        id={id}
        checked={shown}
        data-testid={testId}
        onCheckedChange={(next) => onChange(category, next)}
      />
      <Label htmlFor={id}>{label}</Label>
    </div>
  );
});

const SectionHeading = ({ title, line }: { title: string; line: string }) => (
  <div>
    <h2 className="text-2xl font-semibold">{title}</h2>
    <p className="text-sm text-muted-foreground">{line}</p>
  </div>
);

/** "Pricing Configuration", "Happy Hours Time Slots" and "Happy Hours Pricing". */
export const PricingSections = memo(function PricingSections({
  state,
  customCategories,
  visibility,
  onVisibilityChange,
  onPricingChange,
  onHappyPricingChange,
  onWindowsChange,
  onCustomEnabledChange,
  onFixedEnabledChange,
  onFixedAddWindow,
}: PricingSectionsProps) {
  const pricingCategories = ["PC", "PS5", ...Object.keys(state.customPricingByCategory)];
  const happyPricingCategories = [
    "PC",
    "PS5",
    ...Object.keys(state.customHappyHoursPricingByCategory),
  ];
  const rowsOf = (category: string): PriceRow[] =>
    category === "PC"
      ? state.pcPricing
      : category === "PS5"
        ? state.ps5Pricing
        : (state.customPricingByCategory[category] ?? []);
  const happyRowsOf = (category: string): PriceRow[] =>
    category === "PC"
      ? state.pcHappyHoursPricing
      : category === "PS5"
        ? state.ps5HappyHoursPricing
        : (state.customHappyHoursPricingByCategory[category] ?? []);
  const personPricingOf = (category: string): boolean =>
    category === "PC" ? false : category === "PS5" ? true : state.personPricing[category] === true;

  const addCustomWindow = useCallback(
    (category: string, windows: readonly HappyHourWindow[]) =>
      onWindowsChange(category, [...windows, { ...DEFAULT_WINDOW }]),
    [onWindowsChange],
  );
  const addFixedWindow = useCallback(
    (category: string) => onFixedAddWindow(category),
    [onFixedAddWindow],
  );

  return (
    <>
      <section className="space-y-4">
        <SectionHeading
          title="Pricing Configuration"
          line="Website prices remain stored and used by the POS. Turn visibility off to show a blurred rate on the public website."
        />
        <div className="grid gap-4 lg:grid-cols-2">
          {pricingCategories.map((category) => (
            <div key={category} className="space-y-2">
              <VisibilitySwitch
                category={category}
                label={`Show ${category} price on website`}
                shown={isPriceShown(visibility, category)}
                onChange={onVisibilityChange}
                testId={`switch-price-visibility-${category.toLowerCase()}`}
              />
              <PricingTierEditor
                category={category}
                rows={rowsOf(category)}
                personPricing={personPricingOf(category)}
                onChange={onPricingChange}
              />
            </div>
          ))}
        </div>
      </section>

      <section className="space-y-4">
        <SectionHeading
          title="Happy Hours Time Slots"
          line="Define when happy hours are active. Enable/disable and set time periods for special pricing."
        />
        <div className="grid gap-4 lg:grid-cols-2">
          <HappyHoursWindowCard
            category="PC"
            switchId="pc-enabled"
            enabled={state.pcHappyHoursEnabled}
            windows={state.pcTimeSlots}
            onEnabledChange={onFixedEnabledChange}
            onWindowsChange={onWindowsChange}
            onAdd={addFixedWindow}
          />
          <HappyHoursWindowCard
            category="PS5"
            switchId="ps5-enabled"
            enabled={state.ps5HappyHoursEnabled}
            windows={state.ps5TimeSlots}
            onEnabledChange={onFixedEnabledChange}
            onWindowsChange={onWindowsChange}
            onAdd={addFixedWindow}
          />
          {customCategories.map((category) => {
            const windows = state.customHappyHoursTimeSlotsByCategory[category];
            if (windows === undefined) return null;
            return (
              <HappyHoursWindowCard
                key={category}
                category={category}
                switchId={`happy-hours-${category}-enabled`}
                enabled={customHappyHoursEnabled(state, category)}
                windows={windows}
                onEnabledChange={onCustomEnabledChange}
                onWindowsChange={onWindowsChange}
                onAdd={addCustomWindow}
              />
            );
          })}
        </div>
      </section>

      <section className="space-y-4">
        <SectionHeading
          title="Happy Hours Pricing"
          line="Set pricing tiers that apply during happy hours time slots. These prices are active only when happy hours are enabled and within the configured time periods."
        />
        <div className="grid gap-4 lg:grid-cols-2">
          {happyPricingCategories.map((category) => (
            <div key={category} className="space-y-2">
              <VisibilitySwitch
                category={category}
                label={`Show ${category} happy-hour price`}
                shown={isPriceShown(visibility, category)}
                onChange={onVisibilityChange}
                testId={`switch-happy-hour-price-visibility-${category.toLowerCase()}`}
              />
              <HappyHoursPricingEditor
                category={category}
                rows={happyRowsOf(category)}
                onChange={onHappyPricingChange}
              />
            </div>
          ))}
        </div>
      </section>
    </>
  );
});
