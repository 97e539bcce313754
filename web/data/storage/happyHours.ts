// Happy-hour windows (24-hour HH:MM text, compared as text, both ends
// inclusive at minute precision) and happy-hour price tiers. The bulk saves
// replace a category's rows all-or-nothing.

import { runAllOrNothing, type Statement } from "../allOrNothing";
import { getDatabase, type SqlValue } from "../database";
import {
  buildUpdateById,
  HAPPY_HOURS_CONFIG_FIELDS,
  HAPPY_HOURS_PRICING_FIELDS,
} from "../fieldColumns";
import { generateId } from "../generateId";
import { mapHappyHoursConfigRow, mapHappyHoursPricingRow } from "../mappers/devices";
import { toDateOrNull } from "../mappers/decode";
import type { HappyHoursConfig, HappyHoursPricing } from "../records";
import { toSqlValue } from "../sqlValue";
import { buildInsert, placeholders } from "../statements";
import {
  lastEntryPerTier,
  tierPersonCount,
  type PriceTierInput,
  type PriceTierPatch,
} from "./pricing";

export interface HappyHoursWindowInput {
  category: string;
  startTime: string;
  endTime: string;
  enabled: boolean | number;
}

export type HappyHoursWindowPatch = Partial<HappyHoursWindowInput>;

export type WrittenHappyHoursWindow = HappyHoursWindowInput & { id: string };
export type WrittenHappyHoursPrice = PriceTierInput & { id: string };

function enabledFlag(enabled: unknown): 0 | 1 {
  return enabled === true || enabled === 1 ? 1 : 0;
}

/** The distinct non-empty categories of a list, in first-seen order. */
function categoriesOf(entries: readonly { category: string }[]): string[] {
  return [...new Set(entries.map((entry) => entry.category).filter((c) => !!c))];
}

/** A window's columns, in insert order (the category second). */
export function windowColumns(window: WrittenHappyHoursWindow): Array<[string, SqlValue]> {
  return [
    ["id", window.id],
    ["category", window.category],
    ["start_time", window.startTime],
    ["end_time", window.endTime],
    ["enabled", enabledFlag(window.enabled)],
  ];
}

/** A happy-hour price's columns, in insert order (the category second). */
export function happyPriceColumns(tier: WrittenHappyHoursPrice): Array<[string, SqlValue]> {
  return [
    ["id", tier.id],
    ["category", tier.category],
    ["duration", tier.duration],
    ["price", toSqlValue(tier.price)],
    ["person_count", tierPersonCount(tier.personCount)],
  ];
}

function windowInsert(id: string, window: HappyHoursWindowInput): Statement {
  return buildInsert("happy_hours_configs", windowColumns({ ...window, id }));
}

function priceInsert(id: string, tier: PriceTierInput): Statement {
  return buildInsert("happy_hours_pricing", happyPriceColumns({ ...tier, id }));
}

/**
 * The windows as a replacement writes them: every entry with a new id, as an
 * id the caller sends may belong to a row of another category, which the
 * delete does not clear.
 */
export function replacementWindows(
  windows: readonly HappyHoursWindowInput[],
): WrittenHappyHoursWindow[] {
  return windows.map(({ category, startTime, endTime, enabled }) => ({
    id: generateId(),
    category,
    startTime,
    endTime,
    enabled,
  }));
}

/** The happy-hour prices as a replacement writes them: one per tier, the last sent, new ids. */
export function replacementHappyPrices(tiers: readonly PriceTierInput[]): WrittenHappyHoursPrice[] {
  return lastEntryPerTier(tiers).map(({ category, duration, price, personCount }) => ({
    id: generateId(),
    category,
    duration,
    price,
    personCount: tierPersonCount(personCount),
  }));
}

async function getAllHappyHoursConfigs(): Promise<HappyHoursConfig[]> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM happy_hours_configs");
  return rows.map((row) => mapHappyHoursConfigRow(row) as HappyHoursConfig);
}

async function getHappyHoursConfigById(id: string): Promise<HappyHoursConfig | null> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM happy_hours_configs WHERE id = $1", [id]);
  return mapHappyHoursConfigRow(rows[0]);
}

async function createHappyHoursConfig(
  window: HappyHoursWindowInput,
): Promise<WrittenHappyHoursWindow> {
  const id = generateId();
  const insert = windowInsert(id, window);
  const db = await getDatabase();
  await db.execute(insert.sql, insert.values);
  return { id, ...window };
}

async function updateHappyHoursConfig(
  id: string,
  patch?: HappyHoursWindowPatch | null,
): Promise<HappyHoursConfig | null> {
  const update = buildUpdateById("happy_hours_configs", HAPPY_HOURS_CONFIG_FIELDS, id, patch);
  if (update) await (await getDatabase()).execute(update.sql, update.values);
  return getHappyHoursConfigById(id);
}

async function deleteHappyHoursConfig(id: string): Promise<void> {
  const db = await getDatabase();
  await db.execute("DELETE FROM happy_hours_configs WHERE id = $1", [id]);
}

export function deleteByCategories(table: string, categories: readonly string[]): Statement {
  return {
    sql: `DELETE FROM ${table} WHERE category IN (${placeholders(categories.length)})`,
    values: [...categories],
  };
}

/**
 * Replaces the rows of `table` whose category is in `written` by `written`.
 * The delete and the inserts land together: a failed save leaves the previous
 * rows as they were, and rows of other categories are never touched.
 * `operation` names the save in the error log.
 */
async function replaceCategoryRows<Row extends { id: string; category: string }>(
  table: string,
  operation: string,
  written: Row[],
  insert: (row: Row) => Statement,
): Promise<Row[]> {
  const categories = categoriesOf(written);
  if (categories.length === 0) return [];
  const statements = [deleteByCategories(table, categories), ...written.map(insert)];
  try {
    await runAllOrNothing(await getDatabase(), statements);
  } catch (error) {
    console.error(`[DB] ${operation} failed, attempting to restore previous data:`, error);
    throw error;
  }
  return written;
}

/** Replaces the windows of the categories in the list, all or nothing. */
async function upsertHappyHoursConfigs(
  windows: readonly HappyHoursWindowInput[],
): Promise<WrittenHappyHoursWindow[]> {
  return replaceCategoryRows(
    "happy_hours_configs",
    "upsertHappyHoursConfigs",
    replacementWindows(windows),
    (window) => windowInsert(window.id, window),
  );
}

/** Whether an enabled window of the category (any category when none) holds the HH:MM text. */
async function windowHolds(clock: string, category?: string | null): Promise<boolean> {
  const windows = await getAllHappyHoursConfigs();
  return windows.some(
    (window) =>
      Number(window.enabled) === 1 &&
      (!category || window.category === category) &&
      window.startTime <= clock &&
      clock <= window.endTime,
  );
}

function localClock(date: Date): string {
  const hours = String(date.getHours()).padStart(2, "0");
  const minutes = String(date.getMinutes()).padStart(2, "0");
  return `${hours}:${minutes}`;
}

async function isHappyHoursActive(category?: string | null): Promise<boolean> {
  return windowHolds(localClock(new Date()), category);
}

async function isHappyHoursActiveForTime(
  dateTime: Date | string | number,
  category?: string | null,
): Promise<boolean> {
  const date = typeof dateTime === "number" ? new Date(dateTime) : toDateOrNull(dateTime);
  if (!date || Number.isNaN(date.getTime())) return false;
  return windowHolds(localClock(date), category);
}

async function getAllHappyHoursPricing(): Promise<HappyHoursPricing[]> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM happy_hours_pricing");
  return rows.map((row) => mapHappyHoursPricingRow(row) as HappyHoursPricing);
}

async function getHappyHoursPricingById(id: string): Promise<HappyHoursPricing | null> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM happy_hours_pricing WHERE id = $1", [id]);
  return mapHappyHoursPricingRow(rows[0]);
}

async function createHappyHoursPricing(tier: PriceTierInput): Promise<WrittenHappyHoursPrice> {
  const id = generateId();
  const insert = priceInsert(id, tier);
  const db = await getDatabase();
  await db.execute(insert.sql, insert.values);
  return { id, ...tier, personCount: tierPersonCount(tier.personCount) };
}

async function updateHappyHoursPricing(
  id: string,
  patch?: PriceTierPatch | null,
): Promise<HappyHoursPricing | null> {
  const update = buildUpdateById("happy_hours_pricing", HAPPY_HOURS_PRICING_FIELDS, id, patch);
  if (update) await (await getDatabase()).execute(update.sql, update.values);
  return getHappyHoursPricingById(id);
}

async function deleteHappyHoursPricing(id: string): Promise<void> {
  const db = await getDatabase();
  await db.execute("DELETE FROM happy_hours_pricing WHERE id = $1", [id]);
}

async function deleteAllHappyHoursPricingByCategory(category: string): Promise<void> {
  const db = await getDatabase();
  await db.execute("DELETE FROM happy_hours_pricing WHERE category = $1", [category]);
}

/** Replaces the happy-hour price rows of the categories in the list, all or nothing. */
async function upsertHappyHoursPricing(
  tiers: readonly PriceTierInput[],
): Promise<WrittenHappyHoursPrice[]> {
  return replaceCategoryRows(
    "happy_hours_pricing",
    "upsertHappyHoursPricing",
    replacementHappyPrices(tiers),
    (tier) => priceInsert(tier.id, tier),
  );
}

export const happyHoursStorage = {
  getAllHappyHoursConfigs,
  createHappyHoursConfig,
  updateHappyHoursConfig,
  deleteHappyHoursConfig,
  upsertHappyHoursConfigs,
  isHappyHoursActive,
  isHappyHoursActiveForTime,
  getAllHappyHoursPricing,
  createHappyHoursPricing,
  updateHappyHoursPricing,
  deleteHappyHoursPricing,
  deleteAllHappyHoursPricingByCategory,
  upsertHappyHoursPricing,
};
