import { afterEach, describe, expect, it, vi } from "vitest";

import {
  DATABASE_ADDRESS,
  getDatabase,
  initDesktopDatabase,
  resetDatabaseStateForTests,
  rowsAffectedOf,
} from "./database";
import { isDesktopShell } from "./desktopShell";
import { ODD_HISTORY_TIMES_INDEX } from "./pageTimeSql";
import { installHostBridge, removeHostBridge } from "./testing/driverDatabase";
import { startSqlDriver, type SqlDriver } from "./testing/sqlDriver";

type Scope = { window?: unknown; navigator?: unknown };
const scope = globalThis as unknown as Scope;

function countingBridge(driver: SqlDriver) {
  const commands: string[] = [];
  return {
    commands,
    invoke(cmd: string, args?: Record<string, unknown>) {
      commands.push(cmd);
      return driver.invoke(cmd, args);
    },
  };
}

/** Runs `work` with a driver over a new data folder installed as the host, and stops it after. */
async function withFreshDriver(work: (driver: SqlDriver) => Promise<void>): Promise<void> {
  const driver = startSqlDriver();
  try {
    installHostBridge(driver);
    await work(driver);
  } finally {
    await driver.stop();
  }
}

afterEach(() => {
  removeHostBridge();
  resetDatabaseStateForTests();
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe("isDesktopShell", () => {
  const bridge = { invoke: async () => null };
  it.each([
    ["no window object", undefined, undefined, false],
    ["the host object", { __KORVINEL_HOST__: bridge }, undefined, true],
    ["the alias name", { __KORVINEL_IPC__: bridge }, undefined, true],
    ["a plain browser", {}, { userAgent: "Mozilla/5.0 Chrome/130" }, false],
    [
      "the host's marker in the user agent",
      {},
      { userAgent: "Mozilla/5.0 KorvinelHost/1.0" },
      true,
    ],
  ])("%s", (_label, windowValue, navigatorValue, expected) => {
    const saved = Object.getOwnPropertyDescriptor(globalThis, "navigator");
    scope.window = windowValue;
    Object.defineProperty(globalThis, "navigator", { value: navigatorValue, configurable: true });
    try {
      expect(isDesktopShell()).toBe(expected);
    } finally {
      delete scope.window;
      if (saved) Object.defineProperty(globalThis, "navigator", saved);
      else delete scope.navigator;
    }
  });

  it("is false when looking at the window throws", () => {
    Object.defineProperty(globalThis, "window", {
      configurable: true,
      get() {
        throw new Error("blocked");
      },
    });
    try {
      expect(isDesktopShell()).toBe(false);
    } finally {
      delete scope.window;
    }
  });
});

describe("opening the desktop database through the bridge", () => {
  it("adds the page's schema once, shares one opening and survives a second opening", async () => {
    await withFreshDriver(async (driver) => {
      const bridge = countingBridge(driver);
      installHostBridge(bridge);
      const errors = vi.spyOn(console, "error");

      const [a, b, c] = await Promise.all([getDatabase(), getDatabase(), initDesktopDatabase()]);
      expect(a).toBe(b);
      expect(a).toBe(c);
      expect(bridge.commands.filter((cmd) => cmd === "plugin:sql|load")).toHaveLength(1);
      expect(await getDatabase()).toBe(a);

      await a.execute(
        "INSERT INTO gaming_center_info (id, name, description, address, phone, hours) VALUES ($1, $2, $3, $4, $5, $6)",
        ["g1", "Cafe", "d", "a", "p", "h"],
      );
      expect(await a.select("SELECT country FROM gaming_center_info")).toEqual([
        { country: "India" },
      ]);
      const tables = await a.select(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'inventory_reconciliations'",
      );
      expect(tables).toHaveLength(1);
      // The history's range reads use the start-time index rather than a scan.
      const plan = await a.select(
        "EXPLAIN QUERY PLAN SELECT id FROM booking_history WHERE start_time >= $1 ORDER BY start_time DESC",
        ["2025-01-01T00:00:00.000Z"],
      );
      expect(plan.map((row) => String(row.detail)).join(" | ")).toContain(
        "idx_booking_history_start_time",
      );
      // The whole-history reads walk the archive-time index in their order, unsorted.
      const newestFirst = await a.select(
        "EXPLAIN QUERY PLAN SELECT id FROM booking_history ORDER BY archived_at DESC, rowid",
      );
      const steps = newestFirst.map((row) => String(row.detail)).join(" | ");
      expect(steps).toContain("idx_booking_history_archived_newest");
      expect(steps).not.toContain("TEMP B-TREE");
      const indexes = await a.select(
        "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'booking_history' ORDER BY name",
      );
      expect(indexes.map((row) => row.name)).toEqual(
        expect.arrayContaining([
          "idx_booking_history_archived_newest",
          "idx_booking_history_start_time",
        ]),
      );
      expect(indexes.map((row) => row.name)).not.toContain("idx_booking_history_archived_at");

      // An earlier build's partial index of odd times, whose test differs.
      await a.execute(
        "CREATE INDEX idx_booking_history_odd_times ON booking_history(start_time) " +
          "WHERE start_time NOT GLOB '2*'",
      );
      // A page reload opens again: the ALTER TABLE fails quietly.
      resetDatabaseStateForTests();
      const again = await getDatabase();
      expect(again).not.toBe(a);
      expect(bridge.commands.filter((cmd) => cmd === "plugin:sql|load")).toHaveLength(2);
      expect(errors).not.toHaveBeenCalled();
      const reopened = await again.select(
        "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'booking_history'",
      );
      expect(reopened.map((row) => row.name)).toContain(ODD_HISTORY_TIMES_INDEX);
      expect(reopened.map((row) => row.name)).not.toContain("idx_booking_history_odd_times");
    });
  });

  it("gives up on a bridge client that does not load within 5 seconds, then retries", async () => {
    await withFreshDriver(async () => {
      vi.spyOn(console, "error").mockImplementation(() => {});
      vi.useFakeTimers();
      resetDatabaseStateForTests(() => new Promise(() => {}));
      const opening = getDatabase();
      const failure = expect(opening).rejects.toThrow("Plugin import timeout after 5 seconds");
      await vi.advanceTimersByTimeAsync(5000);
      await failure;
      vi.useRealTimers();

      resetDatabaseStateForTests();
      const db = await getDatabase();
      expect(await db.select("SELECT 1 AS one")).toEqual([{ one: 1 }]);
    });
  });

  it("refuses a module without a load function and opens afresh on the next call", async () => {
    await withFreshDriver(async () => {
      vi.spyOn(console, "error").mockImplementation(() => {});
      resetDatabaseStateForTests(async () => ({ something: 1 }));
      await expect(getDatabase()).rejects.toThrow(
        "Database.load is not a function - invalid SQL module",
      );
      await expect(getDatabase()).rejects.toThrow("invalid SQL module");
    });
  });
});

describe("outside the desktop host", () => {
  it("skips set-up and hands out one stub connection", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    expect(await initDesktopDatabase()).toBeNull();
    expect(warn.mock.calls.some(([text]) => String(text).startsWith("[DB]"))).toBe(true);
    const first = await getDatabase();
    expect(await getDatabase()).toBe(first);
  });
});

describe("binding and decoding through the bridge", () => {
  it("binds by kind and number, and decodes by stored kind", async () => {
    await withFreshDriver(async () => {
      const db = await getDatabase();
      const insert =
        "INSERT INTO bookings (id, booking_code, category, seat_number, seat_name, customer_name, start_time, end_time, price, status, booking_type) " +
        "VALUES ($1, $1, 'PC', 1, 'PC-1', 'A', 's', 'e', $2, 'running', '[]')";
      expect(rowsAffectedOf(await db.execute(insert, ["n", 150]))).toBe(1);
      await db.execute(insert, ["t", "150"]);
      const rows = await db.select(
        "SELECT id, price, seat_number, paused_remaining_time FROM bookings ORDER BY id",
      );
      expect(rows).toEqual([
        { id: "n", price: "150.0", seat_number: 1, paused_remaining_time: null },
        { id: "t", price: "150", seat_number: 1, paused_remaining_time: null },
      ]);
      expect(await db.select("SELECT COUNT(*) AS n, 2.5 AS r FROM bookings")).toEqual([
        { n: 2, r: 2.5 },
      ]);
      expect(await db.select("SELECT $2 AS second, $1 AS first", ["one", "two"])).toEqual([
        { second: "two", first: "one" },
      ]);
    });
  });

  it("never hands the bridge a boolean or a Date as such", async () => {
    await withFreshDriver(async () => {
      const db = await getDatabase();
      const when = new Date("2030-01-15T10:00:00.000Z");
      const slipped = [true, when, false] as unknown as string[];
      expect(await db.select("SELECT $1 AS flag, $2 AS time, $3 AS off", slipped)).toEqual([
        { flag: 1, time: "2030-01-15T10:00:00.000Z", off: 0 },
      ]);
    });
  });

  it("reads back long multi-byte text whole, however the answer is cut into chunks", async () => {
    await withFreshDriver(async () => {
      const db = await getDatabase();
      // Some 400 kB of two-, three- and four-byte characters and plain
      // letters, so chunk ends fall inside characters.
      const text = "aé€🎮".repeat(40_000);
      const [row] = await db.select("SELECT $1 AS t, $2 AS u", [text, `${text}z`]);
      expect(row?.t === text).toBe(true);
      expect(row?.u === `${text}z`).toBe(true);
      const next = await db.select("SELECT 'after' AS t");
      expect(next).toEqual([{ t: "after" }]);
    });
  });

  it("rejects with the bridge's error text", async () => {
    await withFreshDriver(async () => {
      const db = await getDatabase();
      await expect(db.select("SELECT * FROM no_such_table")).rejects.toThrow(
        /^error returned from database: \(code: 1\) no such table: no_such_table$/,
      );
      expect(DATABASE_ADDRESS).toBe("sqlite:korvinel_pos.db");
    });
  });
});
