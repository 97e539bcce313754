// Regular price tiers: one row per category, duration label and person count.

import { runAllOrNothing } from "../allOrNothing";
import { getDatabase, type SqlValue } from "../database";
import { buildUpdateById, PRICING_CONFIG_FIELDS } from "../fieldColumns";
import { generateId } from "../generateId";
import { mapPricingConfigRow } from "../mappers/devices";
import type { PricingConfig } from "../records";
import { toSqlValue } from "../sqlValue";
import { buildInsert } from "../statements";

export interface PriceTierInput {
  category: string;
  duration: string;
  price: string | number;
  personCount?: number | null;
}

export type PriceTierPatch = Partial<PriceTierInput>;

/** A tier as written: the price as given. */
export type WrittenPriceTier = Omit<PricingConfig, "price"> & { price: string | number };

/** Person count as stored: absent or 0 becomes 1. */
export function tierPersonCount(personCount: number | null | undefined): number {
  return personCount ? personCount : 1;
}

async function getAllPricingConfigs(): Promise<PricingConfig[]> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM pricing_configs ORDER BY category, duration");
  return rows.map((row) => mapPricingConfigRow(row) as PricingConfig);
}

async function getPricingConfigById(id: string): Promise<PricingConfig | null> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM pricing_configs WHERE id = $1", [id]);
  return mapPricingConfigRow(rows[0]);
}

/**
 * One entry per category, duration and person count, the last one sent for
 * each, in the order the tiers first appear: a list save never stores two
 * prices for one tier.
 */
export function lastEntryPerTier<T extends PriceTierInput>(tiers: readonly T[]): T[] {
  const byTier = new Map<string, T>();
  for (const tier of tiers) {
    const key = [tier.category, tier.duration, tierPersonCount(tier.personCount)].join("\u0000");
    byTier.set(key, tier);
  }
  return [...byTier.values()];
}

function newTierRecord(tier: PriceTierInput): WrittenPriceTier {
  return {
    id: generateId(),
    category: tier.category,
    duration: tier.duration,
    price: tier.price,
    personCount: tierPersonCount(tier.personCount),
  };
}

/** A tier's columns, in insert order (the category second). */
export function tierColumns(record: WrittenPriceTier): Array<[string, SqlValue]> {
  return [
    ["id", record.id],
    ["category", record.category],
    ["duration", record.duration],
    ["price", toSqlValue(record.price)],
    ["person_count", record.personCount],
  ];
}

function tierInsert(record: WrittenPriceTier) {
  return buildInsert("pricing_configs", tierColumns(record));
}

/**
 * The rows that replace every tier of the category: each entry written under
 * that category with a new id, a repeated duration and person count keeping
 * the last entry.
 */
export function replacementTiers(
  category: string,
  tiers: readonly Omit<PriceTierInput, "category">[],
): WrittenPriceTier[] {
  return lastEntryPerTier(tiers.map((tier) => ({ ...tier, category }))).map(newTierRecord);
}

async function createPricingConfig(tier: PriceTierInput): Promise<WrittenPriceTier> {
  const record = newTierRecord(tier);
  const insert = tierInsert(record);
  const db = await getDatabase();
  await db.execute(insert.sql, insert.values);
  return record;
}

async function updatePricingConfig(
  id: string,
  patch?: PriceTierPatch | null,
): Promise<PricingConfig | null> {
  const update = buildUpdateById("pricing_configs", PRICING_CONFIG_FIELDS, id, patch);
  if (update) await (await getDatabase()).execute(update.sql, update.values);
  return getPricingConfigById(id);
}

async function deletePricingConfig(id: string): Promise<void> {
  const db = await getDatabase();
  await db.execute("DELETE FROM pricing_configs WHERE id = $1", [id]);
}

async function deleteAllPricingConfigsByCategory(category: string): Promise<void> {
  const db = await getDatabase();
  await db.execute("DELETE FROM pricing_configs WHERE category = $1", [category]);
}

/**
 * Per entry, in order: the row with the same category, duration and person
 * count gets the new price (keeping its id); otherwise a new row.
 */
async function upsertPricingConfigs(
  tiers: readonly PriceTierInput[],
): Promise<Array<PricingConfig | WrittenPriceTier>> {
  const results: Array<PricingConfig | WrittenPriceTier> = [];
  for (const tier of tiers) {
    const db = await getDatabase();
    const existing = await db.select(
      "SELECT id FROM pricing_configs WHERE category = $1 AND duration = $2 AND person_count = $3",
      [tier.category, tier.duration, tierPersonCount(tier.personCount)],
    );
    const id = existing[0]?.id;
    if (typeof id === "string") {
      const updated = await updatePricingConfig(id, { price: tier.price });
      if (updated) results.push(updated);
    } else {
      results.push(await createPricingConfig(tier));
    }
  }
  return results;
}

/**
 * Replaces every tier of the category by the given list (each entry is
 * written under that category; a repeated duration and person count keeps the
 * last entry). The delete and the inserts land together, so
 * a failed save leaves the category's previous prices exactly as they were.
 */
async function replacePricingConfigs(
  category: string,
  tiers: readonly PriceTierInput[],
): Promise<WrittenPriceTier[]> {
  const records = replacementTiers(category, tiers);
  await runAllOrNothing(await getDatabase(), [
    { sql: "DELETE FROM pricing_configs WHERE category = $1", values: [category] },
    ...records.map(tierInsert),
  ]);
  return records;
}

export const pricingStorage = {
  getAllPricingConfigs,
  getPricingConfigById,
  createPricingConfig,
  updatePricingConfig,
  deletePricingConfig,
  deleteAllPricingConfigsByCategory,
  upsertPricingConfigs,
  replacePricingConfigs,
};
