// The edits of the hardware step and the category tiles, as pure functions
// over the wizard's record.

import { readSeatQuantity } from "@/shared/seatQuantity";
import { gameCategoryOrder, presetGames, setupCafeCategories } from "./setupCatalog";
import {
  defaultCategoryConfig,
  type CategorySetup,
  type PriceSlot,
  type WizardState,
} from "./wizardState";

const wholeNumber = (typed: string): number => {
  const value = Number.parseInt(typed, 10);
  return Number.isFinite(value) ? value : Number.NaN;
};

/** The Quantity field typed: its seats, or the text kept to be refused at Continue. */
export function withCount(config: CategorySetup, typed: string): CategorySetup {
  const count = readSeatQuantity(typed);
  if (count === null) return { ...config, countTyped: typed };
  const { countTyped: _refused, ...rest } = config;
  return { ...rest, count };
}

export function withPersonPricing(config: CategorySetup, on: boolean): CategorySetup {
  return {
    ...config,
    personPricing: on,
    pricing: on ? config.pricing : config.pricing.map((slot) => ({ ...slot, personCount: 1 })),
  };
}

export function slotWithHours(slot: PriceSlot, typed: string): PriceSlot {
  const hours = Math.max(0, wholeNumber(typed) || 0);
  return { ...slot, durationMinutes: Math.max(30, hours * 60 + (slot.durationMinutes % 60)) };
}

export function slotWithMinutes(slot: PriceSlot, typed: string): PriceSlot {
  const hours = Math.floor(slot.durationMinutes / 60);
  const half = Number(typed) >= 30 ? 30 : 0;
  return { ...slot, durationMinutes: Math.max(30, hours * 60 + half) };
}

export function slotWithPersons(slot: PriceSlot, typed: string): PriceSlot {
  const value = wholeNumber(typed);
  return { ...slot, personCount: Number.isNaN(value) ? 1 : Math.max(1, value) };
}

export function withAddedSlot(config: CategorySetup): CategorySetup {
  const last = config.pricing[config.pricing.length - 1];
  const durationMinutes = (last?.durationMinutes ?? 0) + 30;
  return {
    ...config,
    pricing: [...config.pricing, { durationMinutes, price: "0", personCount: 1 }],
  };
}

/** Pressing a category tile: appended with its defaults when new, removed (config kept) when selected. */
export function toggleCafeCategory(state: WizardState, category: string): Partial<WizardState> {
  if (state.selectedCafeCategories.includes(category)) {
    return { selectedCafeCategories: state.selectedCafeCategories.filter((c) => c !== category) };
  }
  return selectCategories(state, [...state.selectedCafeCategories, category]);
}

export function selectCategories(
  state: WizardState,
  categories: readonly string[],
): Partial<WizardState> {
  const configs = { ...state.categoryConfigs };
  for (const category of categories) configs[category] ??= defaultCategoryConfig(category);
  return { selectedCafeCategories: [...categories], categoryConfigs: configs };
}

export const popularCategories = ["PC", "PS5"] as const;
export const allCafeCategories: readonly string[] = setupCafeCategories;

// The games step.

/** The selected café categories in the games step's order. */
export function shownGameCategories(state: WizardState): string[] {
  return gameCategoryOrder.filter((category) => state.selectedCafeCategories.includes(category));
}

export function defaultCustomCategory(state: WizardState): string {
  return shownGameCategories(state).find((category) => category !== "Custom") ?? "Custom";
}

/** Toggles a game category; presets and custom games follow the new choice. */
export function toggleGameCategory(state: WizardState, category: string): Partial<WizardState> {
  const chosen = state.selectedGameCategories.includes(category)
    ? state.selectedGameCategories.filter((c) => c !== category)
    : [...state.selectedGameCategories, category];
  const shown = shownGameCategories(state);
  const presets = state.selectedGamePresets.filter((name) =>
    presetGames.some(
      (entry) =>
        entry.name === name && shown.includes(entry.category) && chosen.includes(entry.category),
    ),
  );
  const fallback = defaultCustomCategory(state);
  const customGames = state.customGames.map((game) =>
    chosen.includes(game.category) ? game : { ...game, category: fallback },
  );
  return { selectedGameCategories: chosen, selectedGamePresets: presets, customGames };
}

/** Toggles a preset by name; its chip's category joins the chosen ones. */
export function togglePresetGame(
  state: WizardState,
  name: string,
  category: string,
): Partial<WizardState> {
  const presets = state.selectedGamePresets.includes(name)
    ? state.selectedGamePresets.filter((n) => n !== name)
    : [...state.selectedGamePresets, name];
  const chosen = state.selectedGameCategories.includes(category)
    ? state.selectedGameCategories
    : [...state.selectedGameCategories, category];
  return { selectedGamePresets: presets, selectedGameCategories: chosen };
}
