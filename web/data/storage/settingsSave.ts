// One save of the settings page: the device rows, price tiers, happy-hour
// windows and happy-hour prices it holds, written as one all-or-nothing
// write. A failure, or the program killed part-way, leaves every category
// as the last whole save left it, never PC from one save and PS5 from the
// one before.

import { runAllOrNothing, type Statement } from "../allOrNothing";
import { getDatabase, type Connection, type SqlValue } from "../database";
import { isDesktopShell } from "../desktopShell";
import { generateId } from "../generateId";
import type { SeatListElement } from "../records";
import { buildInsert, buildInsertWhere } from "../statements";
import { seatCountProblem } from "@/shared/seatNames";
import { checkSeatCount } from "./devices";
import {
  deleteByCategories,
  happyPriceColumns,
  replacementHappyPrices,
  replacementWindows,
  windowColumns,
  type HappyHoursWindowInput,
} from "./happyHours";
import { replacementTiers, tierColumns, type PriceTierInput } from "./pricing";

export interface SettingsSaveDevice {
  category: string;
  count: number;
  seats: readonly SeatListElement[];
  /**
   * Written only while the category is stored: a category deleted since the
   * page last read the list stays deleted. Otherwise the row is created when
   * it is missing (PC and PS5 come back at the count the page holds).
   */
  onlyIfStored?: boolean;
}

/** A category's whole list of rows of one kind: what is stored for it afterwards. */
export interface CategoryRows<Row> {
  category: string;
  configs: readonly Row[];
}

export type SaveWindow = Omit<HappyHoursWindowInput, "category">;
export type SaveTier = Omit<PriceTierInput, "category">;

export interface SettingsSave {
  devices: readonly SettingsSaveDevice[];
  pricing: readonly CategoryRows<SaveTier>[];
  happyHoursWindows: readonly CategoryRows<SaveWindow>[];
  happyHoursPricing: readonly CategoryRows<SaveTier>[];
}

type Columns = Array<[string, SqlValue]>;

// "$2" is the category of every row written here (the second column).
const CATEGORY_STORED = "EXISTS (SELECT 1 FROM device_configs WHERE category = $2)";

/**
 * The statements of one save. In the desktop host every check is made
 * inside the write itself: a device row is updated, or created where that
 * is allowed and no row of its category exists, and a row of prices or
 * windows goes in only while its category is stored. The browser stub takes
 * only plain statements, so there `stored` (read just before) decides.
 */
function saveStatements(
  save: SettingsSave,
  conditional: boolean,
  stored: ReadonlySet<string>,
): Statement[] {
  const statements: Statement[] = [];
  const written = new Set(stored);
  for (const device of save.devices) {
    const seats = JSON.stringify(device.seats);
    if (conditional || stored.has(device.category)) {
      statements.push({
        sql: "UPDATE device_configs SET count = $1, seats = $2 WHERE category = $3",
        values: [device.count, seats, device.category],
      });
    }
    if (device.onlyIfStored === true || (!conditional && stored.has(device.category))) continue;
    const row: Columns = [
      ["id", generateId()],
      ["category", device.category],
      ["count", device.count],
      ["seats", seats],
    ];
    statements.push(
      conditional
        ? buildInsertWhere(
            "device_configs",
            row,
            "NOT EXISTS (SELECT 1 FROM device_configs WHERE category = $2)",
          )
        : buildInsert("device_configs", row),
    );
    written.add(device.category);
  }

  const replace = (table: string, category: string, rows: readonly Columns[]) => {
    if (!conditional && !written.has(category)) return;
    statements.push(deleteByCategories(table, [category]));
    for (const row of rows) {
      statements.push(
        conditional ? buildInsertWhere(table, row, CATEGORY_STORED) : buildInsert(table, row),
      );
    }
  };
  for (const { category, configs } of save.pricing) {
    replace("pricing_configs", category, replacementTiers(category, configs).map(tierColumns));
  }
  for (const { category, configs } of save.happyHoursWindows) {
    const windows = replacementWindows(configs.map((window) => ({ ...window, category })));
    replace("happy_hours_configs", category, windows.map(windowColumns));
  }
  for (const { category, configs } of save.happyHoursPricing) {
    const prices = replacementHappyPrices(configs.map((tier) => ({ ...tier, category })));
    replace("happy_hours_pricing", category, prices.map(happyPriceColumns));
  }
  return statements;
}

/**
 * Refuses a seat quantity the storage would refuse, before anything is
 * written; the stored counts are read only when a count fails without them.
 */
async function checkSeatCounts(db: Connection, devices: readonly SettingsSaveDevice[]) {
  const doubtful = devices.filter((device) => seatCountProblem(device.count) !== null);
  if (doubtful.length === 0) return;
  const stored = new Map<string, unknown>();
  for (const row of await db.select("SELECT category, count FROM device_configs")) {
    stored.set(String(row.category), row.count);
  }
  for (const device of doubtful) {
    const count = stored.get(device.category);
    checkSeatCount(device.count, typeof count === "number" ? count : null);
  }
}

/** Writes one save of the settings page, all or nothing. */
async function saveSettingsConfiguration(save: SettingsSave): Promise<void> {
  const db = await getDatabase();
  await checkSeatCounts(db, save.devices);
  const conditional = isDesktopShell();
  const stored = new Set<string>();
  if (!conditional) {
    for (const row of await db.select("SELECT category FROM device_configs")) {
      stored.add(String(row.category));
    }
  }
  await runAllOrNothing(db, saveStatements(save, conditional, stored));
}

export const settingsSaveStorage = {
  saveSettingsConfiguration,
};
