import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";

import { DATABASE_ADDRESS, getDatabase, resetDatabaseStateForTests } from "@/data/database";
import { installHostBridge, removeHostBridge } from "@/data/testing/driverDatabase";
import { startSqlDriver, type SqlDriver } from "@/data/testing/sqlDriver";
import { DEFAULT_WINDOW, initialSettingsState, type SettingsState } from "./settingsModel";
import { sendFullSave } from "./settingsWrites";

// The settings page's full save, with the program killed part-way (SIGKILL,
// as a power cut would end it): after the restart every category's prices,
// windows and happy-hour prices are all from one save, never PC's from the
// new one and PS5's from the one before.

const dataDir = mkdtempSync(join(tmpdir(), "korvinel-full-save-kill-"));
afterAll(() => rmSync(dataDir, { recursive: true, force: true }));

const CATEGORIES = ["PC", "PS5", "VR"];

/**
 * The page state of save number `price`: every price is `price`, PC and PS5
 * have `price % 7` seats, and happy hours are on for an even price.
 */
function stateAt(price: number): SettingsState {
  const seats = price % 7;
  const rows = [{ duration: "1 hour", price, personCount: 1 }];
  const config = (category: string) => ({
    count: seats,
    seats: Array.from({ length: seats }, (_, i) => ({
      name: `${category}-${i + 1}`,
      visible: true,
    })),
    specifications: {},
  });
  return {
    ...initialSettingsState(),
    pcConfig: config("PC"),
    ps5Config: config("PS5"),
    pcPricing: rows,
    ps5Pricing: rows,
    pcHappyHoursPricing: rows,
    ps5HappyHoursPricing: rows,
    pcHappyHoursEnabled: price % 2 === 0,
    ps5HappyHoursEnabled: price % 2 === 0,
    pcTimeSlots: [DEFAULT_WINDOW],
    ps5TimeSlots: [DEFAULT_WINDOW],
    customPricingByCategory: { VR: rows },
    customHappyHoursPricingByCategory: { VR: rows },
    customHappyHoursEnabledByCategory: { VR: price % 2 === 0 },
    customHappyHoursTimeSlotsByCategory: { VR: [DEFAULT_WINDOW] },
  };
}

/**
 * Starts the driver on the data folder with a bridge that kills it at the
 * chosen execute: that write reaches the database (and, with `afterAnswer`,
 * is answered), and nothing after it does.
 */
async function openDriver(killAt: { execute: number; afterAnswer: boolean } | null) {
  const driver: SqlDriver = startSqlDriver({ dataDir });
  let armed = false;
  let executes = 0;
  let cut = false;
  let killed: Promise<void> | null = null;
  installHostBridge({
    async invoke(cmd, args = {}) {
      if (cut) throw new Error("The program was killed.");
      if (!armed || killAt === null || cmd !== "plugin:sql|execute") {
        return driver.invoke(cmd, args);
      }
      executes += 1;
      if (executes !== killAt.execute) return driver.invoke(cmd, args);
      cut = true;
      const answer = driver.invoke(cmd, args);
      answer.catch(() => undefined);
      if (killAt.afterAnswer) await answer.catch(() => undefined);
      killed = driver.kill();
      await killed;
      return answer;
    },
  });
  resetDatabaseStateForTests();
  // The page's connection opens (with its own schema additions) before the
  // writes are counted: only the saves' writes are killed.
  await getDatabase();
  armed = true;
  return { driver, killed: () => killed };
}

async function select(driver: SqlDriver, query: string): Promise<Record<string, unknown>[]> {
  return (await driver.invoke("plugin:sql|select", {
    db: DATABASE_ADDRESS,
    query,
    values: [],
  })) as Record<string, unknown>[];
}

/** Which save each category's rows come from, by kind: one save means one entry. */
async function savesFound(driver: SqlDriver): Promise<string[]> {
  const found = new Set<string>();
  for (const row of await select(
    driver,
    "SELECT category, price FROM pricing_configs UNION ALL SELECT category, price FROM happy_hours_pricing",
  )) {
    found.add(`price ${Number(row.price)}`);
  }
  for (const row of await select(driver, "SELECT category, enabled FROM happy_hours_configs")) {
    found.add(`windows ${Number(row.enabled) === 1 ? "even" : "odd"}`);
  }
  for (const row of await select(
    driver,
    "SELECT category, count FROM device_configs WHERE category <> 'VR'",
  )) {
    found.add(`seats ${Number(row.count)}`);
  }
  return [...found].sort();
}

/** What one whole save of `price` leaves. */
function oneSave(price: number): string[] {
  return [`price ${price}`, `seats ${price % 7}`, `windows ${price % 2 === 0 ? "even" : "odd"}`];
}

describe("the settings page's full save, killed part-way", () => {
  it.each([
    { execute: 1, afterAnswer: false },
    { execute: 1, afterAnswer: true },
    { execute: 2, afterAnswer: false },
    { execute: 2, afterAnswer: true },
    { execute: 3, afterAnswer: true },
    { execute: 4, afterAnswer: false },
    { execute: 5, afterAnswer: true },
    { execute: 7, afterAnswer: true },
    { execute: 9, afterAnswer: false },
  ])(
    "leaves every category from one save (killed at execute $execute, after its answer: $afterAnswer)",
    async (killAt) => {
      // Every round starts from one whole save of 100.
      const setup = await openDriver(null);
      await setup.driver.invoke("plugin:sql|execute", {
        db: DATABASE_ADDRESS,
        query:
          "INSERT OR IGNORE INTO device_configs (id, category, count, seats) VALUES ('vr', 'VR', 1, '[\"VR-1\"]')",
        values: [],
      });
      await sendFullSave(stateAt(100));
      expect(await savesFound(setup.driver)).toEqual(oneSave(100));
      await setup.driver.stop();

      const run = await openDriver(killAt);
      let price = 101;
      await expect(
        (async () => {
          for (; price < 200; price += 1) await sendFullSave(stateAt(price));
        })(),
      ).rejects.toBeDefined();
      await run.killed();

      const after = await openDriver(null);
      const found = await savesFound(after.driver);
      // The save under way when the kill came, or the one before it.
      expect([oneSave(price), oneSave(price - 1)]).toContainEqual(found);
      expect(
        (
          await select(
            after.driver,
            "SELECT DISTINCT category FROM pricing_configs ORDER BY category",
          )
        ).map((row) => row.category),
      ).toEqual(CATEGORIES);
      await after.driver.stop();
      removeHostBridge();
    },
  );
});
