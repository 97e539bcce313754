// Device categories and their seats. Reading them also repairs the venue:
// an empty table gets the two default categories, and every category gets a
// placeholder price row and a disabled happy-hour window when it has none.
// No happy-hour price is made up: a category has no happy-hour tier until
// the owner saves one, so a booking is never priced by a ₹0 nobody entered.

import { runAllOrNothing } from "../allOrNothing";
import { getDatabase, type SqlValue } from "../database";
import { isDesktopShell } from "../desktopShell";
import { buildUpdateById, DEVICE_CONFIG_FIELDS } from "../fieldColumns";
import { generateId } from "../generateId";
import { mapDeviceConfigRow } from "../mappers/devices";
import type { DeviceConfig, SeatListElement } from "../records";
import { buildInsert, buildInsertWhere } from "../statements";
import { SEEDED_DEVICE_CATEGORIES } from "../valueSets";
import { seatCountProblem } from "@/shared/seatNames";

export interface DeviceConfigInput {
  category: string;
  count?: number | null;
  seats?: readonly SeatListElement[] | null;
}

export type DeviceConfigPatch = Partial<DeviceConfigInput>;

export type WrittenDeviceConfig = Omit<DeviceConfig, "seats"> & {
  seats: readonly SeatListElement[];
};

/** Placeholders a category gets when it has no rows of that kind. */
export const PLACEHOLDER_DURATION = "1 hour";
export const PLACEHOLDER_WINDOW = { startTime: "11:00", endTime: "14:00", enabled: 0 } as const;

async function readDeviceConfigs(): Promise<DeviceConfig[]> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM device_configs ORDER BY category");
  return rows.map((row) => mapDeviceConfigRow(row) as DeviceConfig);
}

async function categoriesIn(table: string): Promise<Set<string>> {
  const db = await getDatabase();
  const rows = await db.select(`SELECT DISTINCT category FROM ${table}`);
  return new Set(rows.map((row) => String(row.category)));
}

/** A configuration with the kinds of placeholder rows its category lacks. */
interface ConfigNeeds {
  config: DeviceConfig;
  needsPrice: boolean;
  needsWindow: boolean;
}

// The configurations and, for each, whether its category has a price row and
// a window, read together in one statement (every read of the dashboard and
// the settings page runs this). The browser stub knows no sub-queries: it
// reads the tables one after another.
const CONFIGS_WITH_NEEDS_SQL =
  "SELECT d.*, " +
  "NOT EXISTS (SELECT 1 FROM pricing_configs p WHERE p.category = d.category) AS needs_price, " +
  "NOT EXISTS (SELECT 1 FROM happy_hours_configs w WHERE w.category = d.category) AS needs_window " +
  "FROM device_configs d ORDER BY d.category";

async function readConfigNeeds(): Promise<ConfigNeeds[]> {
  if (!isDesktopShell()) {
    const configs = await readDeviceConfigs();
    // Two reads side by side, both before any insert.
    const [priced, windowed] = await Promise.all([
      categoriesIn("pricing_configs"),
      categoriesIn("happy_hours_configs"),
    ]);
    return configs.map((config) => ({
      config,
      needsPrice: !priced.has(config.category),
      needsWindow: !windowed.has(config.category),
    }));
  }
  const db = await getDatabase();
  const rows = await db.select(CONFIGS_WITH_NEEDS_SQL);
  return rows.map((row) => ({
    config: mapDeviceConfigRow(row) as DeviceConfig,
    needsPrice: row.needs_price === 1,
    needsWindow: row.needs_window === 1,
  }));
}

/** A category's placeholder price row: free for one person for an hour. */
function placeholderPriceRow(category: string): Array<[string, SqlValue]> {
  return [
    ["id", generateId()],
    ["category", category],
    ["duration", PLACEHOLDER_DURATION],
    ["price", 0],
    ["person_count", 1],
  ];
}

function placeholderWindowRow(category: string): Array<[string, SqlValue]> {
  return [
    ["id", generateId()],
    ["category", category],
    ["start_time", PLACEHOLDER_WINDOW.startTime],
    ["end_time", PLACEHOLDER_WINDOW.endTime],
    ["enabled", PLACEHOLDER_WINDOW.enabled],
  ];
}

/**
 * Adds the placeholders the read found missing. In the desktop host the
 * inserts are one all-or-nothing write that checks again, inside it, that
 * each category is still stored and still lacks the row: a category deleted
 * after the read gets no rows, and one given a row meanwhile keeps only its
 * own. The browser stub runs the plain inserts one after another.
 */
async function insertPlaceholders(needs: readonly ConfigNeeds[]): Promise<void> {
  const rows: Array<{ table: string; row: Array<[string, SqlValue]> }> = [];
  for (const { config, needsPrice, needsWindow } of needs) {
    if (needsPrice)
      rows.push({ table: "pricing_configs", row: placeholderPriceRow(config.category) });
    if (needsWindow) {
      rows.push({ table: "happy_hours_configs", row: placeholderWindowRow(config.category) });
    }
  }
  if (rows.length === 0) return;
  const db = await getDatabase();
  if (!isDesktopShell()) {
    for (const { table, row } of rows) {
      const insert = buildInsert(table, row);
      await db.execute(insert.sql, insert.values);
    }
    return;
  }
  // "$2" is the row's category.
  await runAllOrNothing(
    db,
    rows.map(({ table, row }) =>
      buildInsertWhere(
        table,
        row,
        "EXISTS (SELECT 1 FROM device_configs WHERE category = $2) " +
          `AND NOT EXISTS (SELECT 1 FROM ${table} WHERE category = $2)`,
      ),
    ),
  );
}

async function readAndRepairDeviceConfigs(): Promise<DeviceConfig[]> {
  let needs = await readConfigNeeds();
  if (needs.length === 0) {
    for (const seed of SEEDED_DEVICE_CATEGORIES) {
      await createDeviceConfig({ category: seed.category, count: seed.count, seats: [] });
    }
    needs = await readConfigNeeds();
  }
  await insertPlaceholders(needs);
  return needs.map(({ config }) => config);
}

// Reads run one after another: a read that arrives while another is seeding
// or repairing waits for it and then sees its rows, so the defaults and the
// placeholders are never inserted twice, and no caller gets a list read
// before a write it made.
let repairQueue: Promise<unknown> = Promise.resolve();

function getAllDeviceConfigs(): Promise<DeviceConfig[]> {
  const read = repairQueue.then(readAndRepairDeviceConfigs, readAndRepairDeviceConfigs);
  repairQueue = read.catch(() => undefined);
  return read;
}

async function getDeviceConfigById(id: string): Promise<DeviceConfig | null> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM device_configs WHERE id = $1", [id]);
  return mapDeviceConfigRow(rows[0]);
}

/**
 * Refuses a seat quantity that is not a whole number from 0 to the limit,
 * unless it is no more than the category's `stored` count: the page lists
 * every seat, and a category of 200,000 stopped it answering.
 */
export function checkSeatCount(count: unknown, stored?: number | null): void {
  const problem = seatCountProblem(count, stored);
  if (problem !== null) throw new Error(problem);
}

async function storedCountById(id: string): Promise<number | null> {
  const db = await getDatabase();
  const rows = await db.select("SELECT count FROM device_configs WHERE id = $1", [id]);
  const count = rows[0]?.count;
  return typeof count === "number" ? count : null;
}

async function createDeviceConfig(config: DeviceConfigInput): Promise<WrittenDeviceConfig> {
  const record: WrittenDeviceConfig = {
    id: generateId(),
    category: config.category,
    count: config.count ?? 0,
    seats: config.seats ?? [],
  };
  checkSeatCount(record.count);
  const insert = buildInsert("device_configs", [
    ["id", record.id],
    ["category", record.category],
    ["count", record.count],
    ["seats", JSON.stringify(record.seats)],
  ]);
  const db = await getDatabase();
  await db.execute(insert.sql, insert.values);
  return record;
}

async function updateDeviceConfig(
  id: string,
  patch?: DeviceConfigPatch | null,
): Promise<DeviceConfig | null> {
  // The stored count is read only when the new one fails without it.
  if (patch?.count !== undefined && seatCountProblem(patch.count) !== null) {
    checkSeatCount(patch.count, await storedCountById(id));
  }
  const update = buildUpdateById("device_configs", DEVICE_CONFIG_FIELDS, id, patch);
  if (update) await (await getDatabase()).execute(update.sql, update.values);
  return getDeviceConfigById(id);
}

/**
 * Removes the category with its price rows, windows and happy-hour prices
 * (not its bookings), all together: a failure leaves every row in place.
 */
async function deleteDeviceConfig(category: string): Promise<void> {
  await runAllOrNothing(
    await getDatabase(),
    ["device_configs", "pricing_configs", "happy_hours_configs", "happy_hours_pricing"].map(
      (table) => ({ sql: `DELETE FROM ${table} WHERE category = $1`, values: [category] }),
    ),
  );
}

async function upsertDeviceConfig(
  config: Required<Pick<DeviceConfigInput, "category">> & DeviceConfigInput,
): Promise<DeviceConfig | WrittenDeviceConfig | null> {
  const db = await getDatabase();
  const rows = await db.select("SELECT id FROM device_configs WHERE category = $1", [
    config.category,
  ]);
  const id = rows[0]?.id;
  if (typeof id === "string") {
    return updateDeviceConfig(id, { count: config.count, seats: config.seats });
  }
  return createDeviceConfig(config);
}

export const deviceStorage = {
  getAllDeviceConfigs,
  getDeviceConfigById,
  createDeviceConfig,
  updateDeviceConfig,
  deleteDeviceConfig,
  upsertDeviceConfig,
};
