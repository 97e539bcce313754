import { randomUUID } from "node:crypto";
import bcrypt from "bcryptjs";
import type { SqlDriver } from "./sql-driver";

// Seeds and reads a desktop-mode database through the SQL test driver, with
// the same commands the page sends. Values are bound like the page binds
// them, so a number written into a TEXT column reads back as "25.0"; pass
// text where the page would.

export const databaseAddress = "sqlite:korvinel_pos.db";

export interface WriteResult {
  rowsAffected: number;
  lastInsertId: number;
}

const loaded = new WeakSet<SqlDriver>();

/** Loads (and so creates and migrates) the database once per driver. */
export async function ensureDatabase(driver: SqlDriver): Promise<void> {
  if (loaded.has(driver)) return;
  await driver.call("plugin:sql|load", { db: databaseAddress });
  loaded.add(driver);
}

export async function selectRows<Row = Record<string, unknown>>(
  driver: SqlDriver,
  query: string,
  values: unknown[] = [],
): Promise<Row[]> {
  await ensureDatabase(driver);
  return (await driver.call("plugin:sql|select", { db: databaseAddress, query, values })) as Row[];
}

export async function executeSql(
  driver: SqlDriver,
  query: string,
  values: unknown[] = [],
): Promise<WriteResult> {
  await ensureDatabase(driver);
  const reply = await driver.call("plugin:sql|execute", { db: databaseAddress, query, values });
  const [rowsAffected, lastInsertId] = reply as [number, number];
  return { rowsAffected, lastInsertId };
}

export interface SeededUser {
  id: string;
  username: string;
  password: string;
  role: "admin" | "staff";
}

/**
 * A signed-up account: the user name with a bcrypt hash of `password` and
 * onboarding done. An existing row of that user name (the administrator the
 * migrations seed, for one) is updated in place and keeps its id.
 */
export async function seedUser(
  driver: SqlDriver,
  {
    username = "admin",
    password = "Korvinel#2026",
    role = "admin",
  }: Partial<Omit<SeededUser, "id">> = {},
): Promise<SeededUser> {
  // Cost 10, as the page hashes; the page's bcrypt checks any cost.
  const hash = bcrypt.hashSync(password, 10);
  const update = await executeSql(
    driver,
    "UPDATE users SET password_hash = $1, role = $2, onboarding_completed = 1, updated_at = datetime('now') WHERE username = $3",
    [hash, role, username],
  );
  if (update.rowsAffected === 0) {
    await executeSql(
      driver,
      "INSERT INTO users (id, username, password_hash, role, onboarding_completed) VALUES ($1, $2, $3, $4, 1)",
      [randomUUID(), username, hash, role],
    );
  }
  const [row] = await selectRows<{ id: string }>(
    driver,
    "SELECT id FROM users WHERE username = $1",
    [username],
  );
  if (!row) throw new Error(`seeding user ${username} left no row`);
  return { id: row.id, username, password, role };
}

/** The administrator of a café whose first-run setup is done. */
export function seedAdministrator(driver: SqlDriver, password?: string): Promise<SeededUser> {
  return seedUser(driver, { username: "admin", role: "admin", ...(password ? { password } : {}) });
}

export interface SeededCategory {
  id: string;
  category: string;
  count: number;
}

/** A device category with `count` seats named "<category>-1" and up, as the add-category dialog writes them. */
export async function seedCategory(
  driver: SqlDriver,
  category: string,
  count: number,
): Promise<SeededCategory> {
  const id = randomUUID();
  const seats = Array.from({ length: count }, (_, i) => `${category}-${i + 1}`);
  await executeSql(
    driver,
    "INSERT INTO device_configs (id, category, count, seats) VALUES ($1, $2, $3, $4)",
    [id, category, count, JSON.stringify(seats)],
  );
  return { id, category, count };
}

export interface PriceTier {
  category: string;
  /** A duration label such as "30 mins" or "1 hour". */
  duration: string;
  /** Written as text, as the price editors write it. */
  price: string;
  personCount?: number;
  /** Into happy_hours_pricing instead of pricing_configs. */
  happyHours?: boolean;
}

export async function seedPriceTier(driver: SqlDriver, tier: PriceTier): Promise<string> {
  const id = randomUUID();
  const table = tier.happyHours ? "happy_hours_pricing" : "pricing_configs";
  await executeSql(
    driver,
    `INSERT INTO ${table} (id, category, duration, price, person_count) VALUES ($1, $2, $3, $4, $5)`,
    [id, tier.category, tier.duration, tier.price, tier.personCount ?? 1],
  );
  return id;
}

/** An enabled happy-hour window of `category` from `start` to `end` (HH:MM). */
export async function seedHappyHourWindow(
  driver: SqlDriver,
  category: string,
  start: string,
  end: string,
): Promise<void> {
  await executeSql(
    driver,
    "INSERT INTO happy_hours_configs (id, category, start_time, end_time, enabled) VALUES ($1, $2, $3, $4, 1)",
    [randomUUID(), category, start, end],
  );
}

/**
 * Expenses "Expense 1" … "Expense <count>", ₹100 each for Supplies, an hour
 * apart back from 2026-12-15 10:00 UTC, written in one statement.
 */
export async function seedHourlyExpenses(driver: SqlDriver, count: number): Promise<void> {
  await executeSql(
    driver,
    `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1)
     INSERT INTO expenses (id, category, description, amount, date, created_at)
     SELECT 'e-' || i, 'Supplies', 'Expense ' || i, '100',
       strftime('%Y-%m-%dT%H:%M:%fZ', '2026-12-15T10:00:00Z', '-' || i || ' hours'),
       '2026-12-15T10:00:00.000Z' FROM n`,
    [count],
  );
}
