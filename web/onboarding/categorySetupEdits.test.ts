import { describe, expect, it } from "vitest";
import { UNREADABLE_FIELD } from "@/shared/fieldText";
import {
  selectCategories,
  slotWithHours,
  slotWithMinutes,
  slotWithPersons,
  toggleCafeCategory,
  toggleGameCategory,
  togglePresetGame,
  withAddedSlot,
  withCount,
  withPersonPricing,
} from "./categorySetupEdits";
import { defaultCategoryConfig, initialWizardState, type WizardState } from "./wizardState";

const slot = (durationMinutes: number) => ({ durationMinutes, price: "10", personCount: 2 });

describe("hardware edits", () => {
  // From a field that held a refused text: a whole number takes its place.
  it.each<[string, number, string | undefined]>([
    ["800", 800, undefined],
    ["", 0, undefined],
    ["12", 12, undefined],
    ["-3", 30, "-3"],
    ["12.7", 30, "12.7"],
    ["1e3", 30, "1e3"],
    [UNREADABLE_FIELD, 30, UNREADABLE_FIELD],
  ])("quantity %j gives %i seats, the field holding %j", (typed, count, kept) => {
    const refused = withCount(defaultCategoryConfig("PC"), "2.5");
    const next = withCount(refused, typed);
    expect(next.count).toBe(count);
    expect(next.countTyped).toBe(kept);
  });

  it.each<[number, "hours" | "minutes", string, number]>([
    [90, "hours", "2", 150],
    [90, "hours", "0", 30],
    [60, "hours", "", 30],
    [60, "minutes", "30", 90],
    [90, "minutes", "10", 60],
    [30, "minutes", "0", 30],
  ])("a %i-minute slot with %s set to %j lasts %i minutes", (minutes, part, typed, result) => {
    const edit = part === "hours" ? slotWithHours : slotWithMinutes;
    expect(edit(slot(minutes), typed).durationMinutes).toBe(result);
  });

  it("keeps persons at least 1, resets them when person pricing goes off, and adds 30-minute steps", () => {
    expect(slotWithPersons(slot(30), "0").personCount).toBe(1);
    expect(slotWithPersons(slot(30), "x").personCount).toBe(1);
    const ps5 = { ...defaultCategoryConfig("PS5"), pricing: [slot(30), slot(90)] };
    expect(withPersonPricing(ps5, false).pricing.map((s) => s.personCount)).toEqual([1, 1]);
    expect(withAddedSlot(ps5).pricing.at(-1)).toEqual({
      durationMinutes: 120,
      price: "0",
      personCount: 1,
    });
  });
});

describe("category and game choices", () => {
  const apply = (state: WizardState, patch: Partial<WizardState>): WizardState => ({
    ...state,
    ...patch,
  });

  it("keeps a deselected category's configuration for when it is selected again", () => {
    let state = apply(initialWizardState(), selectCategories(initialWizardState(), ["PC", "VR"]));
    state.categoryConfigs.VR = { ...state.categoryConfigs.VR!, count: 6 };
    state = apply(state, toggleCafeCategory(state, "VR"));
    expect(state.selectedCafeCategories).toEqual(["PC"]);
    state = apply(state, toggleCafeCategory(state, "VR"));
    expect(state.selectedCafeCategories).toEqual(["PC", "VR"]);
    expect(state.categoryConfigs.VR!.count).toBe(6);
  });

  it("chooses presets by name and adds the chip's category", () => {
    const state = apply(initialWizardState(), { selectedCafeCategories: ["PS5", "Xbox"] });
    const next = apply(state, togglePresetGame(state, "Forza Horizon 5", "Xbox"));
    expect(next.selectedGamePresets).toEqual(["Forza Horizon 5"]);
    expect(next.selectedGameCategories).toEqual(["Xbox"]);
  });

  it("drops presets and moves custom games when their category is unchosen", () => {
    let state = apply(initialWizardState(), {
      selectedCafeCategories: ["PC", "PS5", "Xbox"],
      selectedGameCategories: ["PC", "PS5", "Xbox"],
      selectedGamePresets: ["Valorant", "Forza Horizon 5"],
      customGames: [{ name: "Street Brawler", category: "PS5" }],
    });
    state = apply(state, toggleGameCategory(state, "PS5"));
    // Forza Horizon 5 stays: it is also listed under Xbox, which is still chosen.
    expect(state.selectedGamePresets).toEqual(["Valorant", "Forza Horizon 5"]);
    expect(state.customGames).toEqual([{ name: "Street Brawler", category: "PC" }]);
    state = apply(state, toggleGameCategory(state, "Xbox"));
    expect(state.selectedGamePresets).toEqual(["Valorant"]);
  });
});
