import { mkdtemp, rm, writeFile, chmod } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import bcrypt from "bcryptjs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { cafeTime } from "./clock";
import { DriverCommandError, startSqlDriver, type SqlDriver } from "./sql-driver";
import {
  databaseAddress,
  executeSql,
  seedAdministrator,
  seedCategory,
  seedPriceTier,
  seedUser,
  selectRows,
} from "./seed";

// The helpers flows build on, against the real SQL test driver (no Chromium).

let dir: string;
let driver: SqlDriver;

beforeAll(async () => {
  dir = await mkdtemp(path.join(tmpdir(), "korvinel-e2e-helpers-"));
  driver = startSqlDriver(path.join(dir, "data"));
});

afterAll(async () => {
  await driver.close();
  await rm(dir, { recursive: true, force: true });
});

describe("SQL driver client", () => {
  it("matches pipelined answers to their requests and reports failures as the bridge's text", async () => {
    await driver.call("plugin:sql|load", { db: databaseAddress });
    const queries = Array.from({ length: 20 }, (_, i) => `SELECT ${i} AS n`);
    const answers = await Promise.all(
      queries.map((query) =>
        driver.call("plugin:sql|select", { db: databaseAddress, query, values: [] }),
      ),
    );
    expect(answers).toEqual(queries.map((_, i) => [{ n: i }]));

    const failure = await driver
      .call("plugin:sql|select", { db: "sqlite:elsewhere.db", query: "SELECT 1", values: [] })
      .catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(DriverCommandError);
    expect((failure as Error).message).toBe("database sqlite:elsewhere.db not loaded");
  });

  it("rejects waiting and later requests with a clear message when the driver dies", async () => {
    const script = path.join(dir, "dies.sh");
    await writeFile(script, "#!/bin/sh\nread line\necho 'driver broke' >&2\nexit 3\n");
    await chmod(script, 0o755);
    const dying = startSqlDriver(path.join(dir, "unused"), script);
    await expect(dying.call("plugin:sql|load", { db: databaseAddress })).rejects.toThrow(
      /code 3.*driver broke/,
    );
    await expect(dying.call("plugin:sql|load", { db: databaseAddress })).rejects.toThrow(/exited/);
    expect(await dying.close()).toBe(3);

    const missing = startSqlDriver(path.join(dir, "unused"), path.join(dir, "no-such-driver"));
    await expect(missing.call("plugin:sql|load", {})).rejects.toThrow(/could not run/);
    await missing.close();
  });
});

describe("seeding", () => {
  it("turns the migrations' administrator into a signed-up one, keeping its id", async () => {
    const admin = await seedAdministrator(driver, "Cafe#1234");
    const rows = await selectRows<{
      id: string;
      password_hash: string;
      role: string;
      onboarding_completed: number;
    }>(
      driver,
      "SELECT id, password_hash, role, onboarding_completed FROM users WHERE username = 'admin'",
    );
    expect(rows).toHaveLength(1);
    expect(rows[0]).toMatchObject({ id: admin.id, role: "admin", onboarding_completed: 1 });
    expect(admin.id).toBe("default-admin-id");
    expect(bcrypt.compareSync("Cafe#1234", rows[0]!.password_hash)).toBe(true);

    const staff = await seedUser(driver, {
      username: "counter",
      role: "staff",
      password: "Counter#1",
    });
    expect(staff.id).not.toBe(admin.id);
    expect(await selectRows(driver, "SELECT username, role FROM users ORDER BY username")).toEqual([
      { username: "admin", role: "admin" },
      { username: "counter", role: "staff" },
    ]);
  });

  it("writes categories and price tiers as the settings page would", async () => {
    await seedCategory(driver, "PS5", 2);
    await seedPriceTier(driver, { category: "PS5", duration: "1 hour", price: "150" });
    await seedPriceTier(driver, {
      category: "PS5",
      duration: "1 hour",
      price: "120",
      personCount: 2,
      happyHours: true,
    });
    expect(await selectRows(driver, "SELECT category, count, seats FROM device_configs")).toEqual([
      { category: "PS5", count: 2, seats: '["PS5-1","PS5-2"]' },
    ]);
    expect(
      await selectRows(driver, "SELECT duration, price, person_count FROM pricing_configs"),
    ).toEqual([{ duration: "1 hour", price: "150", person_count: 1 }]);
    expect(await selectRows(driver, "SELECT price, person_count FROM happy_hours_pricing")).toEqual(
      [{ price: "120", person_count: 2 }],
    );
    expect(await executeSql(driver, "DELETE FROM pricing_configs")).toMatchObject({
      rowsAffected: 1,
    });
  });
});

describe("café clock", () => {
  it.each([
    ["2026-12-15T10:00", "2026-12-15T04:30:00.000Z"],
    ["2026-12-15 00:15:30", "2026-12-14T18:45:30.000Z"],
  ])("%s in the café is %s", (wall, iso) => {
    expect(cafeTime(wall).toISOString()).toBe(iso);
  });

  it("refuses a time it cannot read", () => {
    expect(() => cafeTime("15/12/2026 10:00")).toThrow(/YYYY-MM-DD/);
  });
});
