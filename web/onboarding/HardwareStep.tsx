// The hardware and pricing step: one tab per selected category with its
// seat count, price slots, person-count option and happy hour.

import { Plus, Trash2 } from "lucide-react";
import { fieldTextProps } from "@/shared/fieldText";
import { MAX_SEATS_PER_CATEGORY } from "@/shared/seatNames";
import { mergeClassNames } from "@/ui/merge-class-names";
import {
  slotWithHours,
  slotWithMinutes,
  slotWithPersons,
  withAddedSlot,
  withCount,
  withPersonPricing,
} from "./categorySetupEdits";
import { defaultCategoryConfig, type CategorySetup, type WizardState } from "./wizardState";
import { wz } from "./wizardStyles";

export interface HardwareStepProps {
  state: WizardState;
  activeTab: string;
  onActiveTab: (category: string) => void;
  onConfig: (category: string, config: CategorySetup) => void;
}

const smallField = mergeClassNames(wz.field, "h-10");

function Check({
  id,
  checked,
  onChange,
  label,
}: {
  id: string;
  checked: boolean;
  onChange: (on: boolean) => void;
  label: string;
}) {
  return (
    <label htmlFor={id} className="inline-flex items-center gap-2 text-sm">
      <input
        id={id}
        type="checkbox"
        className="size-4 accent-[#A78BFA]"
        checked={checked}
        onChange={(e) => onChange(e.target.checked)}
      />
      {label}
    </label>
  );
}

export function HardwareStep({ state, activeTab, onActiveTab, onConfig }: HardwareStepProps) {
  const selected = state.selectedCafeCategories;
  if (selected.length === 0) {
    return <p className={wz.muted}>Go back and choose at least one category first.</p>;
  }
  const category = selected.includes(activeTab) ? activeTab : (selected[0] as string);
  const config = state.categoryConfigs[category] ?? defaultCategoryConfig(category);
  const set = (next: CategorySetup) => onConfig(category, next);
  const slug = category.toLowerCase().replace(/\s+/g, "-");

  return (
    <div className="space-y-4">
      <p className={mergeClassNames("text-sm", wz.muted)}>
        <strong className="text-[#EDEAF5]">The first selected category opens by default.</strong>
        {" Click any category tab to configure its devices and pricing."}
      </p>
      <div role="tablist" className="flex flex-wrap gap-2">
        {selected.map((tab) => (
          <button
            key={tab}
            type="button"
            role="tab"
            aria-selected={tab === category}
            data-testid={`tab-hardware-${tab.toLowerCase().replace(/\s+/g, "-")}`}
            onClick={() => onActiveTab(tab)}
            className={mergeClassNames(wz.chip, tab === category ? wz.chipOn : wz.chipOff)}
          >
            {tab}
          </button>
        ))}
      </div>
      <div className={mergeClassNames(wz.panel, "space-y-5 bg-[#0A0A0F]/40 p-4")} role="tabpanel">
        <div className="flex flex-wrap items-start justify-between gap-4">
          <div>
            <h3 className="text-lg font-semibold">{category} Configuration</h3>
            <p className={wz.hint}>Add time slots in 30-minute increments.</p>
          </div>
          <label className="flex flex-col gap-1 text-sm">
            Quantity
            <input
              type="number"
              min={0}
              max={MAX_SEATS_PER_CATEGORY}
              data-testid={`input-quantity-${slug}`}
              className={mergeClassNames(smallField, "w-28")}
              aria-invalid={config.countTyped !== undefined}
              {...fieldTextProps(config.countTyped ?? String(config.count), (typed) =>
                set(withCount(config, typed)),
              )}
            />
          </label>
        </div>

        <Check
          id={`person-pricing-${slug}`}
          checked={config.personPricing}
          onChange={(on) => set(withPersonPricing(config, on))}
          label={`Ask for person count for ${category} pricing?`}
        />

        <div className="space-y-2">
          <p className="text-sm font-medium">Regular pricing</p>
          {config.pricing.map((slot, index) => {
            const update = (next: typeof slot) =>
              set({ ...config, pricing: config.pricing.map((s, i) => (i === index ? next : s)) });
            return (
              <div
                key={index}
                className="flex flex-wrap items-end gap-3"
                data-testid={`row-slot-${slug}-${index}`}
              >
                <div className="flex flex-col gap-1 text-xs">
                  Duration
                  <div className="flex items-center gap-1.5">
                    <input
                      type="number"
                      min={0}
                      aria-label="Hours"
                      data-testid={`input-slot-hours-${slug}-${index}`}
                      className={mergeClassNames(smallField, "w-20")}
                      value={Math.floor(slot.durationMinutes / 60)}
                      onChange={(e) => update(slotWithHours(slot, e.target.value))}
                    />
                    <span className={wz.muted}>hr</span>
                    <input
                      type="number"
                      min={0}
                      max={30}
                      step={30}
                      aria-label="Minutes"
                      data-testid={`input-slot-minutes-${slug}-${index}`}
                      className={mergeClassNames(smallField, "w-20")}
                      value={slot.durationMinutes % 60}
                      onChange={(e) => update(slotWithMinutes(slot, e.target.value))}
                    />
                    <span className={wz.muted}>min</span>
                  </div>
                </div>
                {config.personPricing ? (
                  <label className="flex flex-col gap-1 text-xs">
                    Persons
                    <input
                      type="number"
                      min={1}
                      data-testid={`input-slot-persons-${slug}-${index}`}
                      className={mergeClassNames(smallField, "w-20")}
                      value={slot.personCount}
                      onChange={(e) => update(slotWithPersons(slot, e.target.value))}
                    />
                  </label>
                ) : null}
                <label className="flex flex-col gap-1 text-xs">
                  Price
                  <input
                    type="number"
                    min={0}
                    placeholder="0"
                    data-testid={`input-slot-price-${slug}-${index}`}
                    className={mergeClassNames(smallField, "w-28")}
                    value={slot.price}
                    onChange={(e) => update({ ...slot, price: e.target.value })}
                  />
                </label>
                {config.pricing.length > 1 ? (
                  <button
                    type="button"
                    aria-label="Remove time slot"
                    className={mergeClassNames(wz.secondary, "h-10 px-3")}
                    onClick={() =>
                      set({ ...config, pricing: config.pricing.filter((_, i) => i !== index) })
                    }
                  >
                    <Trash2 className="size-4" aria-hidden />
                  </button>
                ) : null}
              </div>
            );
          })}
          <button
            type="button"
            data-testid={`button-add-slot-${slug}`}
            className={mergeClassNames(wz.secondary, "h-9 text-xs")}
            onClick={() => set(withAddedSlot(config))}
          >
            <Plus className="size-3.5" aria-hidden />
            Add Time Slot (+30 mins)
          </button>
        </div>

        <div className="space-y-3">
          <Check
            id={`happy-hour-${slug}`}
            checked={config.happyHour.enabled}
            onChange={(on) => set({ ...config, happyHour: { ...config.happyHour, enabled: on } })}
            label={`Enable ${category} happy hour?`}
          />
          {config.happyHour.enabled ? (
            <div className="flex flex-wrap gap-3">
              {(
                [
                  ["start", "Starts"],
                  ["end", "Ends"],
                ] as const
              ).map(([key, label]) => (
                <label key={key} className="flex flex-col gap-1 text-xs">
                  {label}
                  <input
                    type="time"
                    data-testid={`input-happy-${key}-${slug}`}
                    // A time field lays out its hour and minute as a flex
                    // row, centred only while the field itself is flex.
                    className={mergeClassNames(smallField, "flex w-32")}
                    value={config.happyHour[key]}
                    onChange={(e) =>
                      set({ ...config, happyHour: { ...config.happyHour, [key]: e.target.value } })
                    }
                  />
                </label>
              ))}
              <label className="flex flex-col gap-1 text-xs">
                Happy-hour price
                <input
                  type="number"
                  min={0}
                  data-testid={`input-happy-price-${slug}`}
                  className={mergeClassNames(smallField, "w-28")}
                  value={config.happyHour.price}
                  onChange={(e) =>
                    set({ ...config, happyHour: { ...config.happyHour, price: e.target.value } })
                  }
                />
              </label>
            </div>
          ) : null}
        </div>
      </div>
    </div>
  );
}
