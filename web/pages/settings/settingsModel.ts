// The settings page's state and the pure steps over it: building it from the
// four stored lists, the change snapshot the automatic save compares, seat
// resizing and switching, and the requests of a full save in their order.

import type { SettingsSave } from "@/data/storage/settingsSave";
import type {
  DeviceConfig,
  DeviceSpecifications,
  HappyHoursConfig,
  HappyHoursPricing,
  PricingConfig,
  SeatEntry,
  SeatListElement,
} from "@/data/records";
import {
  isSpecificationsEntry,
  normalizeSeatList,
  readSeatSpecifications,
  serializeSeatList,
} from "@/shared/seatList";
import { formatSeatName } from "@/shared/seatNames";

export const FIXED_CATEGORIES = ["PC", "PS5"] as const;
export const DEFAULT_WINDOW: HappyHourWindow = { startTime: "11:00", endTime: "14:00" };
export const PERSON_PRICING_COUNTS = [1, 2, 3, 4] as const;

export interface CategoryState {
  count: number;
  seats: SeatEntry[];
  specifications: DeviceSpecifications;
}

export interface PriceRow {
  duration: string;
  price: number;
  personCount: number;
}

export interface HappyHourWindow {
  startTime: string;
  endTime: string;
}

export interface PricingState {
  pcPricing: PriceRow[];
  ps5Pricing: PriceRow[];
  pcHappyHoursEnabled: boolean;
  ps5HappyHoursEnabled: boolean;
  pcTimeSlots: HappyHourWindow[];
  ps5TimeSlots: HappyHourWindow[];
  pcHappyHoursPricing: PriceRow[];
  ps5HappyHoursPricing: PriceRow[];
  customPricingByCategory: Record<string, PriceRow[]>;
  customHappyHoursPricingByCategory: Record<string, PriceRow[]>;
  customHappyHoursEnabledByCategory: Record<string, boolean>;
  customHappyHoursTimeSlotsByCategory: Record<string, HappyHourWindow[]>;
}

export interface SettingsState extends PricingState {
  pcConfig: CategoryState;
  ps5Config: CategoryState;
  /** Specifications held per custom category; kept across reloads once held. */
  customSpecifications: Record<string, DeviceSpecifications>;
  /** Person-pricing flags of custom categories, as turned on during this visit. */
  personPricing: Record<string, boolean>;
}

export interface StoredLists {
  devices: DeviceConfig[];
  pricing: PricingConfig[];
  happyHours: HappyHoursConfig[];
  happyHoursPricing: HappyHoursPricing[];
}

export function initialSettingsState(): SettingsState {
  return {
    // A café without PC or PS5 shows it at 0 seats: a save writes what the
    // page shows, and a made-up 30 or 20 would become seats on the dashboard.
    pcConfig: { count: 0, seats: [], specifications: {} },
    ps5Config: { count: 0, seats: [], specifications: {} },
    customSpecifications: {},
    personPricing: {},
    pcPricing: [],
    ps5Pricing: [],
    pcHappyHoursEnabled: false,
    ps5HappyHoursEnabled: false,
    pcTimeSlots: [],
    ps5TimeSlots: [],
    pcHappyHoursPricing: [],
    ps5HappyHoursPricing: [],
    customPricingByCategory: {},
    customHappyHoursPricingByCategory: {},
    customHappyHoursEnabledByCategory: {},
    customHappyHoursTimeSlotsByCategory: {},
  };
}

export function isFixedCategory(category: string): boolean {
  return (FIXED_CATEGORIES as readonly string[]).includes(category);
}

/** The distinct categories of the device list other than PC and PS5, in list order. */
export function customCategoriesOf(devices: readonly DeviceConfig[]): string[] {
  return [...new Set(devices.map((d) => d.category).filter((c) => !isFixedCategory(c)))];
}

function categoryStateOf(row: DeviceConfig): CategoryState {
  return {
    count: row.count,
    seats: normalizeSeatList(row.category, row.count, row.seats),
    specifications: readSeatSpecifications(row.seats),
  };
}

function decimal(value: unknown): number {
  const parsed = Number.parseFloat(String(value));
  return Number.isFinite(parsed) ? parsed : 0;
}

function rowOf(stored: { duration: string; price: string; personCount: number }): PriceRow {
  return {
    duration: stored.duration,
    price: decimal(stored.price),
    personCount: stored.personCount ? stored.personCount : 1,
  };
}

function windowOf(stored: HappyHoursConfig): HappyHourWindow {
  return { startTime: stored.startTime, endTime: stored.endTime };
}

const ofCategory =
  (category: string) =>
  <T extends { category: string }>(row: T) =>
    row.category === category;

/** Four rows for 1 to 4 persons, each with the first row's length and price. */
export function personPricingRows(rows: readonly PriceRow[]): PriceRow[] {
  const first = rows[0];
  return PERSON_PRICING_COUNTS.map((personCount) => ({
    duration: first?.duration ?? "30 mins",
    price: first?.price ?? 0,
    personCount,
  }));
}

/**
 * The page state rebuilt from the four lists. `previous` supplies what this
 * visit already holds: the PC and PS5 state when their rows are missing, the
 * held specifications and the person-pricing flags.
 */
export function buildSettingsState(
  lists: StoredLists,
  previous: SettingsState,
  storedPersonPricing: Record<string, unknown>,
): SettingsState {
  const { devices, pricing, happyHours, happyHoursPricing } = lists;
  const customs = customCategoriesOf(devices);
  const pcRow = devices.find(ofCategory("PC"));
  const ps5Row = devices.find(ofCategory("PS5"));

  const customSpecifications: Record<string, DeviceSpecifications> = {};
  const personPricing: Record<string, boolean> = {};
  const customPricingByCategory: Record<string, PriceRow[]> = {};
  const customHappyHoursPricingByCategory: Record<string, PriceRow[]> = {};
  const customHappyHoursEnabledByCategory: Record<string, boolean> = {};
  const customHappyHoursTimeSlotsByCategory: Record<string, HappyHourWindow[]> = {};

  for (const category of customs) {
    const row = devices.find(ofCategory(category));
    customSpecifications[category] =
      previous.customSpecifications[category] ?? readSeatSpecifications(row?.seats);

    let rows = pricing.filter(ofCategory(category)).map(rowOf);
    const multiPerson = rows.some((r) => r.personCount > 1);
    const flag =
      previous.personPricing[category] === true ||
      storedPersonPricing[category] === true ||
      multiPerson;
    if (flag) personPricing[category] = true;
    if (flag && !multiPerson) rows = personPricingRows(rows);
    customPricingByCategory[category] = rows;
    customHappyHoursPricingByCategory[category] = happyHoursPricing
      .filter(ofCategory(category))
      .map(rowOf);

    // A category without windows (a new one) starts with its happy hours
    // off, as PC and PS5 do: on by default, its ₹0 prices were in force.
    const windows = happyHours.filter(ofCategory(category));
    customHappyHoursEnabledByCategory[category] = windows.some((w) => Number(w.enabled) === 1);
    customHappyHoursTimeSlotsByCategory[category] =
      windows.length === 0 ? [{ ...DEFAULT_WINDOW }] : windows.map(windowOf);
  }

  const pcWindows = happyHours.filter(ofCategory("PC"));
  const ps5Windows = happyHours.filter(ofCategory("PS5"));
  return {
    pcConfig: pcRow ? categoryStateOf(pcRow) : previous.pcConfig,
    ps5Config: ps5Row ? categoryStateOf(ps5Row) : previous.ps5Config,
    customSpecifications,
    personPricing,
    pcPricing: pricing.filter(ofCategory("PC")).map(rowOf),
    ps5Pricing: pricing.filter(ofCategory("PS5")).map(rowOf),
    pcHappyHoursEnabled: Number(pcWindows[0]?.enabled) === 1,
    ps5HappyHoursEnabled: Number(ps5Windows[0]?.enabled) === 1,
    pcTimeSlots: pcWindows.map(windowOf),
    ps5TimeSlots: ps5Windows.map(windowOf),
    pcHappyHoursPricing: happyHoursPricing.filter(ofCategory("PC")).map(rowOf),
    ps5HappyHoursPricing: happyHoursPricing.filter(ofCategory("PS5")).map(rowOf),
    customPricingByCategory,
    customHappyHoursPricingByCategory,
    customHappyHoursEnabledByCategory,
    customHappyHoursTimeSlotsByCategory,
  };
}

/**
 * The state after a reload while the page holds unsaved changes: what the
 * user changed stays, categories new in the list get their stored state, and
 * categories gone from the list drop out.
 */
export function mergeSettingsState(
  current: SettingsState,
  rebuilt: SettingsState,
  devices: readonly DeviceConfig[],
): SettingsState {
  const customs = customCategoriesOf(devices);
  const pick = <T>(held: Record<string, T>, fresh: Record<string, T>): Record<string, T> => {
    const result: Record<string, T> = {};
    for (const category of customs) {
      const value = category in held ? held[category] : fresh[category];
      if (value !== undefined) result[category] = value;
    }
    return result;
  };
  return {
    ...current,
    customSpecifications: rebuilt.customSpecifications,
    personPricing: { ...rebuilt.personPricing, ...pick(current.personPricing, {}) },
    customPricingByCategory: pick(current.customPricingByCategory, rebuilt.customPricingByCategory),
    customHappyHoursPricingByCategory: pick(
      current.customHappyHoursPricingByCategory,
      rebuilt.customHappyHoursPricingByCategory,
    ),
    customHappyHoursEnabledByCategory: pick(
      current.customHappyHoursEnabledByCategory,
      rebuilt.customHappyHoursEnabledByCategory,
    ),
    customHappyHoursTimeSlotsByCategory: pick(
      current.customHappyHoursTimeSlotsByCategory,
      rebuilt.customHappyHoursTimeSlotsByCategory,
    ),
  };
}

/** The JSON text the automatic save compares, keys in their fixed order. */
export function changeSnapshot(state: SettingsState): string {
  return JSON.stringify({
    pcConfig: state.pcConfig,
    ps5Config: state.ps5Config,
    pcPricing: state.pcPricing,
    ps5Pricing: state.ps5Pricing,
    pcHappyHoursEnabled: state.pcHappyHoursEnabled,
    ps5HappyHoursEnabled: state.ps5HappyHoursEnabled,
    pcTimeSlots: state.pcTimeSlots,
    ps5TimeSlots: state.ps5TimeSlots,
    pcHappyHoursPricing: state.pcHappyHoursPricing,
    ps5HappyHoursPricing: state.ps5HappyHoursPricing,
    customPricingByCategory: state.customPricingByCategory,
    customHappyHoursPricingByCategory: state.customHappyHoursPricingByCategory,
    customHappyHoursEnabledByCategory: state.customHappyHoursEnabledByCategory,
    customHappyHoursTimeSlotsByCategory: state.customHappyHoursTimeSlotsByCategory,
  });
}

// ---- Seats ----

/** "<category>-1" to "<category>-<n>", each keeping the flag of its position; new seats visible. */
export function resizeSeats(
  category: string,
  seats: readonly SeatEntry[],
  count: number,
): SeatEntry[] {
  const n = Math.max(0, Math.trunc(count));
  return Array.from({ length: n }, (_, i) => ({
    name: formatSeatName(category, i + 1),
    visible: seats[i]?.visible ?? true,
  }));
}

/** The seats with the flag of the named seat flipped. */
export function toggleSeat(seats: readonly SeatEntry[], name: string): SeatEntry[] {
  return seats.map((seat) => (seat.name === name ? { ...seat, visible: !seat.visible } : seat));
}

function specificationsElement(row: DeviceConfig): SeatListElement | undefined {
  return (row.seats ?? []).find(isSpecificationsEntry);
}

/** A custom category's new count and seat list, the specifications entry kept unchanged. */
export function customQuantityPatch(
  row: DeviceConfig,
  count: number,
): { count: number; seats: SeatListElement[] } {
  const n = Math.max(0, Math.trunc(count));
  const current = normalizeSeatList(row.category, row.count, row.seats);
  const seats: SeatListElement[] = resizeSeats(row.category, current, n);
  const specifications = specificationsElement(row);
  if (specifications !== undefined) seats.push(specifications);
  return { count: n, seats };
}

/** A custom category's seat list with one seat's flag flipped. */
export function customSeatTogglePatch(
  row: DeviceConfig,
  name: string,
): { seats: SeatListElement[] } {
  const seats: SeatListElement[] = toggleSeat(
    normalizeSeatList(row.category, row.count, row.seats),
    name,
  );
  const specifications = specificationsElement(row);
  if (specifications !== undefined) seats.push(specifications);
  return { seats };
}

// ---- The full save ----

export interface SaveRequest {
  path: string;
  body: Record<string, unknown>;
}

function priceConfigs(rows: readonly PriceRow[]) {
  return rows.map((row) => ({
    duration: row.duration,
    price: String(row.price),
    personCount: row.personCount ? row.personCount : 1,
  }));
}

function windowConfigs(windows: readonly HappyHourWindow[], enabled: boolean) {
  const list = windows.length === 0 ? [DEFAULT_WINDOW] : windows;
  return list.map((w) => ({
    startTime: w.startTime,
    endTime: w.endTime,
    enabled: enabled ? 1 : 0,
  }));
}

export function happyHoursWindowRequest(
  category: string,
  windows: readonly HappyHourWindow[],
  enabled: boolean,
): SaveRequest {
  return {
    path: "/api/happy-hours-config",
    body: { category, configs: windowConfigs(windows, enabled) },
  };
}

export function priceTierRequest(category: string, rows: readonly PriceRow[]): SaveRequest {
  return { path: "/api/pricing-config", body: { category, configs: priceConfigs(rows) } };
}

/** Whether a custom category's happy hours are on: only when its switch was turned on. */
export function customHappyHoursEnabled(state: SettingsState, category: string): boolean {
  return state.customHappyHoursEnabledByCategory[category] === true;
}

/**
 * Everything a full save writes, by kind and in order: the device rows (PC,
 * PS5, then the custom categories of the last loaded list, which are only
 * rewritten while they are stored), the price tiers, the happy-hour windows
 * and the happy-hour prices (PC's and PS5's only when they have rows).
 */
export function fullSaveContent(
  state: SettingsState,
  devices: readonly DeviceConfig[],
): SettingsSave {
  const customs = customCategoriesOf(devices);
  const fixedDevice = (category: string, config: CategoryState) => ({
    category,
    count: config.count,
    seats: serializeSeatList(config.seats, config.specifications),
  });
  const customDevices = devices
    .filter((row) => !isFixedCategory(row.category))
    .map((row) => ({
      category: row.category,
      count: row.count,
      seats: serializeSeatList(
        normalizeSeatList(row.category, row.count, row.seats),
        state.customSpecifications[row.category] ?? readSeatSpecifications(row.seats),
      ),
      onlyIfStored: true,
    }));
  const rowsOf = (category: string, rows: readonly PriceRow[] | undefined) =>
    rows === undefined ? [] : [{ category, configs: priceConfigs(rows) }];

  const happyHoursWindows = [
    { category: "PC", configs: windowConfigs(state.pcTimeSlots, state.pcHappyHoursEnabled) },
    { category: "PS5", configs: windowConfigs(state.ps5TimeSlots, state.ps5HappyHoursEnabled) },
  ];
  for (const category of customs) {
    const windows = state.customHappyHoursTimeSlotsByCategory[category];
    if (windows === undefined) continue;
    happyHoursWindows.push({
      category,
      configs: windowConfigs(windows, customHappyHoursEnabled(state, category)),
    });
  }
  return {
    devices: [
      fixedDevice("PC", state.pcConfig),
      fixedDevice("PS5", state.ps5Config),
      ...customDevices,
    ],
    pricing: [
      ...rowsOf("PC", state.pcPricing),
      ...rowsOf("PS5", state.ps5Pricing),
      ...customs.flatMap((category) => rowsOf(category, state.customPricingByCategory[category])),
    ],
    happyHoursWindows,
    happyHoursPricing: [
      ...(state.pcHappyHoursPricing.length > 0 ? rowsOf("PC", state.pcHappyHoursPricing) : []),
      ...(state.ps5HappyHoursPricing.length > 0 ? rowsOf("PS5", state.ps5HappyHoursPricing) : []),
      ...customs.flatMap((category) =>
        rowsOf(category, state.customHappyHoursPricingByCategory[category]),
      ),
    ],
  };
}

/** The full save as one request: its writes land together or not at all. */
export function fullSaveRequest(
  state: SettingsState,
  devices: readonly DeviceConfig[],
): SaveRequest {
  return {
    path: "/api/device-config/full-save",
    body: { ...fullSaveContent(state, devices) },
  };
}

/** "Updated device and pricing settings: PC <n> seats, PS5 <n> seats." */
export function fullSaveDetails(state: SettingsState): string {
  return `Updated device and pricing settings: PC ${state.pcConfig.count} seats, PS5 ${state.ps5Config.count} seats.`;
}

function sameJson(a: unknown, b: unknown): boolean {
  return a === b || JSON.stringify(a) === JSON.stringify(b);
}

function shareList<T>(previous: readonly T[], next: T[]): T[] {
  if (sameJson(previous, next)) return previous as T[];
  return next.map((item, i) =>
    i < previous.length && sameJson(previous[i], item) ? (previous[i] as T) : item,
  );
}

function shareMap<T>(previous: Record<string, T>, next: Record<string, T>): Record<string, T> {
  if (sameJson(previous, next)) return previous;
  const result: Record<string, T> = {};
  for (const [key, value] of Object.entries(next)) {
    result[key] = key in previous && sameJson(previous[key], value) ? (previous[key] as T) : value;
  }
  return result;
}

function shareCategory(previous: CategoryState, next: CategoryState): CategoryState {
  if (sameJson(previous, next)) return previous;
  return { ...next, seats: shareList(previous.seats, next.seats) };
}

/**
 * `next` with every part that equals the same part of `previous` replaced by
 * the previous object, so a reload that changed little redraws little.
 */
export function shareUnchanged(previous: SettingsState, next: SettingsState): SettingsState {
  return {
    pcConfig: shareCategory(previous.pcConfig, next.pcConfig),
    ps5Config: shareCategory(previous.ps5Config, next.ps5Config),
    customSpecifications: shareMap(previous.customSpecifications, next.customSpecifications),
    personPricing: shareMap(previous.personPricing, next.personPricing),
    pcPricing: shareList(previous.pcPricing, next.pcPricing),
    ps5Pricing: shareList(previous.ps5Pricing, next.ps5Pricing),
    pcHappyHoursEnabled: next.pcHappyHoursEnabled,
    ps5HappyHoursEnabled: next.ps5HappyHoursEnabled,
    pcTimeSlots: shareList(previous.pcTimeSlots, next.pcTimeSlots),
    ps5TimeSlots: shareList(previous.ps5TimeSlots, next.ps5TimeSlots),
    pcHappyHoursPricing: shareList(previous.pcHappyHoursPricing, next.pcHappyHoursPricing),
    ps5HappyHoursPricing: shareList(previous.ps5HappyHoursPricing, next.ps5HappyHoursPricing),
    customPricingByCategory: shareMap(
      previous.customPricingByCategory,
      next.customPricingByCategory,
    ),
    customHappyHoursPricingByCategory: shareMap(
      previous.customHappyHoursPricingByCategory,
      next.customHappyHoursPricingByCategory,
    ),
    customHappyHoursEnabledByCategory: shareMap(
      previous.customHappyHoursEnabledByCategory,
      next.customHappyHoursEnabledByCategory,
    ),
    customHappyHoursTimeSlotsByCategory: shareMap(
      previous.customHappyHoursTimeSlotsByCategory,
      next.customHappyHoursTimeSlotsByCategory,
    ),
  };
}
