import { describe, expect, it } from "vitest";
import type {
  DeviceConfig,
  HappyHoursConfig,
  HappyHoursPricing,
  PricingConfig,
} from "@/data/records";
import {
  buildSettingsState,
  changeSnapshot,
  customQuantityPatch,
  customSeatTogglePatch,
  fullSaveContent,
  fullSaveRequest,
  initialSettingsState,
  mergeSettingsState,
  resizeSeats,
  shareUnchanged,
  type StoredLists,
} from "./settingsModel";

const device = (category: string, count: number, seats: unknown[] = []): DeviceConfig =>
  ({ id: `id-${category}`, category, count, seats }) as DeviceConfig;
const tier = (category: string, duration: string, price: string, personCount = 1) =>
  ({ id: `${category}-${duration}-${personCount}`, category, duration, price, personCount }) as
    PricingConfig | HappyHoursPricing;
const window = (category: string, startTime: string, endTime: string, enabled: number) =>
  ({ id: `${category}-${startTime}`, category, startTime, endTime, enabled }) as HappyHoursConfig;

function lists(parts: Partial<StoredLists>): StoredLists {
  return { devices: [], pricing: [], happyHours: [], happyHoursPricing: [], ...parts };
}

const build = (parts: Partial<StoredLists>, stored: Record<string, unknown> = {}) =>
  buildSettingsState(lists(parts), initialSettingsState(), stored);

describe("building the page state", () => {
  it("shows a missing PC or PS5 at 0 seats, and keeps what the page holds for it", () => {
    // A café set up with PC and VR only: a save must not give it 20 PS5 seats.
    const state = build({ devices: [device("PC", 2), device("VR", 2)] });
    expect(state.ps5Config).toEqual({ count: 0, seats: [], specifications: {} });
    expect(fullSaveContent(state, [device("PC", 2), device("VR", 2)]).devices[1]).toEqual({
      category: "PS5",
      count: 0,
      seats: ["__specifications__:{}"],
    });
    const raised = {
      ...state,
      ps5Config: { count: 1, seats: [{ name: "PS5-1", visible: true }], specifications: {} },
    };
    const reloaded = buildSettingsState(lists({ devices: [device("VR", 2)] }), raised, {});
    expect(reloaded.ps5Config.count).toBe(1);
  });

  it("reads seats, flags and specifications of PC", () => {
    const state = build({
      devices: [
        device("PC", 3, [
          "PC-1",
          { name: "PC-2", visible: false },
          '__specifications__:{"gpu":"x"}',
        ]),
      ],
    });
    expect(state.pcConfig).toEqual({
      count: 3,
      seats: [
        { name: "PC-1", visible: true },
        { name: "PC-2", visible: false },
        { name: "PC-3", visible: true },
      ],
      specifications: { gpu: "x" },
    });
  });

  it("turns happy hours on for PC only by its first window, for a custom category by any", () => {
    const windows = [
      window("PC", "10:00", "11:00", 0),
      window("PC", "15:00", "16:00", 1),
      window("VR", "10:00", "11:00", 0),
      window("VR", "15:00", "16:00", 1),
    ];
    const state = build({ devices: [device("PC", 1), device("VR", 1)], happyHours: windows });
    expect(state.pcHappyHoursEnabled).toBe(false);
    expect(state.customHappyHoursEnabledByCategory.VR).toBe(true);
    // Without windows: PC off with none shown; a new custom category off too,
    // with the default window shown, and saved so (its ₹0 prices not in force).
    const devices = [device("PC", 1), device("Pool", 1)];
    const bare = build({ devices });
    expect([bare.pcHappyHoursEnabled, bare.pcTimeSlots]).toEqual([false, []]);
    expect(bare.customHappyHoursEnabledByCategory.Pool).toBe(false);
    expect(bare.customHappyHoursTimeSlotsByCategory.Pool).toEqual([
      { startTime: "11:00", endTime: "14:00" },
    ]);
    expect(fullSaveContent(bare, devices).happyHoursWindows).toContainEqual({
      category: "Pool",
      configs: [{ startTime: "11:00", endTime: "14:00", enabled: 0 }],
    });
  });

  it.each<[string, PricingConfig[], Record<string, unknown>, Array<[string, number, number]>]>([
    [
      "marked in storage: one row becomes four person rows",
      [tier("Pool", "1 hour", "100") as PricingConfig],
      { Pool: true },
      [1, 2, 3, 4].map((n) => ["1 hour", 100, n]),
    ],
    [
      "marked in storage without rows: four free half hours",
      [],
      { Pool: true },
      [1, 2, 3, 4].map((n) => ["30 mins", 0, n]),
    ],
    [
      "a stored multi-person row keeps the rows as they are",
      [
        tier("Pool", "1 hour", "100") as PricingConfig,
        tier("Pool", "1 hour", "180", 2) as PricingConfig,
      ],
      {},
      [
        ["1 hour", 100, 1],
        ["1 hour", 180, 2],
      ],
    ],
    ["not marked", [tier("Pool", "1 hour", "abc") as PricingConfig], {}, [["1 hour", 0, 1]]],
  ])("person pricing, %s", (_label, pricing, stored, rows) => {
    const state = build({ devices: [device("Pool", 1)], pricing }, stored);
    expect(
      state.customPricingByCategory.Pool?.map((r) => [r.duration, r.price, r.personCount]),
    ).toEqual(rows);
  });

  it("a reload with unsaved changes keeps them, adds new categories and drops removed ones", () => {
    const first = build({ devices: [device("PC", 2), device("VR", 1), device("Sim", 1)] });
    const edited = {
      ...first,
      pcConfig: { ...first.pcConfig, count: 5 },
      customPricingByCategory: {
        ...first.customPricingByCategory,
        VR: [{ duration: "1 hour", price: 90, personCount: 1 }],
      },
    };
    const devices = [device("PC", 2), device("VR", 1), device("Kart", 3)];
    const reloaded = buildSettingsState(
      lists({ devices, pricing: [tier("Kart", "30 mins", "50") as PricingConfig] }),
      edited,
      {},
    );
    const merged = mergeSettingsState(edited, reloaded, devices);
    expect(merged.pcConfig.count).toBe(5);
    expect(Object.keys(merged.customPricingByCategory)).toEqual(["VR", "Kart"]);
    expect(merged.customPricingByCategory.VR?.[0]?.price).toBe(90);
    expect(merged.customPricingByCategory.Kart?.[0]?.price).toBe(50);
    expect(Object.keys(merged.customHappyHoursTimeSlotsByCategory)).toEqual(["VR", "Kart"]);
  });

  it("a reload keeps the objects of everything that did not change", () => {
    const parts = {
      devices: [device("PC", 3), device("VR", 1)],
      pricing: [tier("VR", "1 hour", "90") as PricingConfig],
    };
    const first = build(parts);
    const changed = build({
      ...parts,
      devices: [device("PC", 3, ["PC-1", { name: "PC-2", visible: false }]), device("VR", 1)],
    });
    const shared = shareUnchanged(first, changed);
    expect(shared).toEqual(changed);
    expect(shared.customPricingByCategory).toBe(first.customPricingByCategory);
    expect(shared.pcConfig.seats[0]).toBe(first.pcConfig.seats[0]);
    expect(shared.pcConfig.seats[1]).not.toBe(first.pcConfig.seats[1]);
  });

  it("writes the snapshot with its keys in their fixed order", () => {
    expect(Object.keys(JSON.parse(changeSnapshot(initialSettingsState())) as object)).toEqual([
      "pcConfig",
      "ps5Config",
      "pcPricing",
      "ps5Pricing",
      "pcHappyHoursEnabled",
      "ps5HappyHoursEnabled",
      "pcTimeSlots",
      "ps5TimeSlots",
      "pcHappyHoursPricing",
      "ps5HappyHoursPricing",
      "customPricingByCategory",
      "customHappyHoursPricingByCategory",
      "customHappyHoursEnabledByCategory",
      "customHappyHoursTimeSlotsByCategory",
    ]);
  });
});

describe("seats", () => {
  it("resizing keeps the flags by position and adds new seats visible", () => {
    const three = [
      { name: "PC-1", visible: false },
      { name: "PC-2", visible: true },
      { name: "PC-3", visible: false },
    ];
    expect(resizeSeats("PC", three, 5)).toEqual([
      ...three,
      ...[4, 5].map((n) => ({ name: `PC-${n}`, visible: true })),
    ]);
    expect(resizeSeats("PC", three, 2)).toEqual(three.slice(0, 2));
  });

  it("a custom category's stepper and switch rename seats and keep the specifications entry", () => {
    const row = device("VR", 2, [
      "Headset A",
      { name: "VR-2", visible: false },
      '__specifications__:{"model":"Q3"}',
    ]);
    expect(customQuantityPatch(row, 3)).toEqual({
      count: 3,
      seats: [
        { name: "VR-1", visible: true },
        { name: "VR-2", visible: false },
        { name: "VR-3", visible: true },
        '__specifications__:{"model":"Q3"}',
      ],
    });
    expect(customSeatTogglePatch(row, "Headset A").seats).toEqual([
      { name: "Headset A", visible: false },
      { name: "VR-2", visible: false },
      '__specifications__:{"model":"Q3"}',
    ]);
    expect(customQuantityPatch(device("Sim", 1, ["Sim-1"]), -2)).toEqual({ count: 0, seats: [] });
  });
});

describe("the full save", () => {
  const devices = [device("PC", 1), device("PS5", 1), device("VR", 2, ["VR-1"])];

  it("is one request holding every row, by kind and in order, with the defaults where state is empty", () => {
    const state = {
      ...build({ devices }),
      pcPricing: [{ duration: "1 hour", price: 149.5, personCount: 1 }],
      ps5HappyHoursPricing: [{ duration: "30 mins", price: 40, personCount: 2 }],
    };
    const request = fullSaveRequest(state, devices);
    expect(request.path).toBe("/api/device-config/full-save");
    const save = fullSaveContent(state, devices);
    expect(request.body).toEqual(save);
    const categories = (list: readonly { category: string }[]) => list.map((e) => e.category);
    expect(categories(save.devices)).toEqual(["PC", "PS5", "VR"]);
    expect(categories(save.pricing)).toEqual(["PC", "PS5", "VR"]);
    expect(categories(save.happyHoursWindows)).toEqual(["PC", "PS5", "VR"]);
    // PC has no happy-hour rows, so only PS5's are sent.
    expect(categories(save.happyHoursPricing)).toEqual(["PS5", "VR"]);

    expect(save.devices[0]).toEqual({
      category: "PC",
      count: 1,
      seats: [{ name: "PC-1", visible: true }, "__specifications__:{}"],
    });
    // A custom category is rewritten only while it is stored.
    expect(save.devices[2]).toEqual({
      category: "VR",
      count: 2,
      seats: [
        { name: "VR-1", visible: true },
        { name: "VR-2", visible: true },
        "__specifications__:{}",
      ],
      onlyIfStored: true,
    });
    expect(save.pricing[0]).toEqual({
      category: "PC",
      configs: [{ duration: "1 hour", price: "149.5", personCount: 1 }],
    });
    // No windows: one disabled default window, for PC and a new custom category alike.
    for (const windows of save.happyHoursWindows) {
      expect(windows.configs).toEqual([{ startTime: "11:00", endTime: "14:00", enabled: 0 }]);
    }
    expect(save.pricing[2]).toEqual({ category: "VR", configs: [] });
  });

  it("writes nothing for a custom category no longer in the device list", () => {
    const state = build({ devices });
    const withoutVr = devices.filter((d) => d.category !== "VR");
    const rebuilt = mergeSettingsState(state, build({ devices: withoutVr }), withoutVr);
    expect(JSON.stringify(fullSaveContent(rebuilt, withoutVr))).not.toContain("VR");
  });
});
