import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  createWebStubDatabase,
  WEB_STUB_STORAGE_KEY,
  type WebStubDatabase,
} from "./webStubDatabase";

class MemoryStorage {
  items = new Map<string, string>();
  writes = 0;
  failWrites = false;
  getItem(key: string): string | null {
    return this.items.get(key) ?? null;
  }
  setItem(key: string, value: string): void {
    if (this.failWrites) throw new Error("QuotaExceededError");
    this.writes += 1;
    this.items.set(key, value);
  }
  removeItem(key: string): void {
    this.items.delete(key);
  }
}

let storage: MemoryStorage;
let warn: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  storage = new MemoryStorage();
  vi.stubGlobal("localStorage", storage);
  warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

function saved(): Record<string, unknown[]> {
  return JSON.parse(storage.getItem(WEB_STUB_STORAGE_KEY) ?? "null") as Record<string, unknown[]>;
}

async function seed(db: WebStubDatabase, table: string, rows: Array<Record<string, unknown>>) {
  for (const row of rows) {
    const columns = Object.keys(row);
    const placeholders = columns.map((_, i) => `$${i + 1}`).join(", ");
    await db.execute(
      `INSERT INTO ${table} (${columns.join(", ")}) VALUES (${placeholders})`,
      Object.values(row),
    );
  }
}

describe("creation and the saved store", () => {
  it("starts from the four initial tables and warns that it is the web stub", () => {
    const db = createWebStubDatabase();
    expect(Object.keys(db._debug.getStore()).sort()).toEqual([
      "facilities",
      "gallery_images",
      "games",
      "gaming_center_info",
    ]);
    expect(warn).toHaveBeenCalledWith(
      "[DB] Running in web mode: using localStorage-backed in-memory SQL stub.",
    );
  });

  it.each([
    ["not JSON", "{oops"],
    ["an array", "[1,2]"],
    ["null", "null"],
    ["a number", "7"],
  ])("ignores a saved value that is %s", (_label, text) => {
    storage.items.set(WEB_STUB_STORAGE_KEY, text);
    const db = createWebStubDatabase();
    expect(db._debug.getStore()).toEqual({
      gaming_center_info: [],
      gallery_images: [],
      facilities: [],
      games: [],
    });
  });

  it("reloads a saved store and adds missing initial tables without saving them", async () => {
    storage.items.set(WEB_STUB_STORAGE_KEY, JSON.stringify({ bookings: [{ id: 1, x: "a" }] }));
    const db = createWebStubDatabase();
    expect(storage.writes).toBe(0);
    expect(await db.select("SELECT * FROM bookings")).toEqual([{ id: 1, x: "a" }]);
    expect(db._debug.getStore().games).toEqual([]);
    expect(storage.writes).toBe(0);
  });

  it("persists every change so a second stub sees it", async () => {
    const first = createWebStubDatabase();
    await first.execute("INSERT INTO expenses (id, amount) VALUES ($1, $2)", ["e1", "25"]);
    expect(saved().expenses).toEqual([{ id: "e1", amount: "25" }]);
    const second = createWebStubDatabase();
    expect(await second.select("SELECT amount FROM expenses WHERE id = $1", ["e1"])).toEqual([
      { amount: "25" },
    ]);
  });

  it("creates and saves a table the first time a statement names it", async () => {
    const db = createWebStubDatabase();
    expect(await db.select("SELECT * FROM notifications")).toEqual([]);
    expect(saved().notifications).toEqual([]);
  });

  it("keeps working in memory when local storage refuses writes", async () => {
    storage.failWrites = true;
    const db = createWebStubDatabase();
    expect(await db.execute("INSERT INTO t (name) VALUES ('a')")).toBe(1);
    expect(await db.select("SELECT name FROM t")).toEqual([{ name: "a" }]);
  });

  it("reset empties the store and saves it", async () => {
    const db = createWebStubDatabase();
    await db.execute("INSERT INTO t (name) VALUES ('a')");
    db._debug.reset();
    expect(Object.keys(saved()).sort()).toEqual([
      "facilities",
      "gallery_images",
      "games",
      "gaming_center_info",
    ]);
  });
});

describe("INSERT", () => {
  it("numbers rows without id from 1 and keeps given ids", async () => {
    const db = createWebStubDatabase();
    await db.execute("INSERT INTO items (name) VALUES ('a')");
    await db.execute("INSERT INTO items (id, name) VALUES (NULL, 'b')");
    await db.execute("INSERT INTO items (id, name) VALUES ($1, 'c')", ["abc"]);
    await db.execute("INSERT INTO items (name) VALUES ('d');");
    expect(db._debug.getStore().items).toEqual([
      { name: "a", id: 1 },
      { id: 2, name: "b" },
      { id: "abc", name: "c" },
      { name: "d", id: 3 },
    ]);
  });

  it("reads literals: quotes, numbers, flags, NULL and raw text", async () => {
    const db = createWebStubDatabase();
    await db.execute(
      `INSERT INTO t ("a", [b], c, d, e, f, g, h) VALUES ($1, $2, $3, $4, $5, $6, datetime, -1.5)`,
      ["it's", 25, true, false, null, ""],
    );
    expect(db._debug.getStore().t).toEqual([
      { a: "it's", b: 25, c: 1, d: 0, e: null, f: "", g: "datetime", h: -1.5, id: 1 },
    ]);
  });

  it("stores bound texts unchanged, even when they hold placeholders, quotes, ')' or ','", async () => {
    const db = createWebStubDatabase();
    const values = ["why? $2 $1", "+1h 30min (manual)", "a, b", "O'Brien ) ("];
    expect(await db.execute("INSERT INTO notes (a, b, c, d) VALUES ($1, $2, $3, $4)", values)).toBe(
      1,
    );
    expect(await db.execute("INSERT INTO notes (a, b, c, d) VALUES (?, ?, ?, ?)", values)).toBe(1);
    const rows = await db.select("SELECT a, b, c, d FROM notes");
    expect(rows).toEqual([
      { a: values[0], b: values[1], c: values[2], d: values[3] },
      { a: values[0], b: values[1], c: values[2], d: values[3] },
    ]);
  });

  it("stores dates as ISO text and lists or objects as JSON text", async () => {
    const db = createWebStubDatabase();
    const at = new Date("2026-03-01T10:00:00.000Z");
    await db.execute("INSERT INTO t (a, b, c) VALUES ($1, $2, $3)", [
      at,
      ["walk-in"],
      { x: "(1, 2)" },
    ]);
    expect(db._debug.getStore().t).toEqual([
      { a: "2026-03-01T10:00:00.000Z", b: '["walk-in"]', c: '{"x":"(1, 2)"}', id: 1 },
    ]);
  });

  it("binds $N by number, never inside $10", async () => {
    const db = createWebStubDatabase();
    const values = ["v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9", "v10"];
    await db.execute("INSERT INTO t (j, a, b) VALUES ($10, $2, $1)", values);
    expect(db._debug.getStore().t).toEqual([{ j: "v10", a: "v2", b: "v1", id: 1 }]);
  });

  it("gives a missing '?' value NULL", async () => {
    const db = createWebStubDatabase();
    await db.execute("INSERT INTO t (a, b) VALUES (?, ?)", ["x"]);
    expect(db._debug.getStore().t).toEqual([{ a: "x", b: null, id: 1 }]);
  });

  it.each([
    ["INSERT OR IGNORE", "INSERT OR IGNORE INTO t (a) VALUES ('x')"],
    ["INSERT OR REPLACE", "INSERT OR REPLACE INTO t (a) VALUES ('x')"],
    ["several rows", "INSERT INTO t (a) VALUES ('x'), ('y')"],
    ["a function call", "INSERT INTO t (a, b) VALUES ('x', datetime('now'))"],
    ["trailing text", "INSERT INTO t (a) VALUES ('x') RETURNING id"],
    ["no column list", "INSERT INTO t VALUES ('x')"],
  ])("changes nothing for %s", async (_label, sql) => {
    const db = createWebStubDatabase();
    expect(await db.execute(sql)).toBe(0);
    expect(db._debug.getStore().t ?? []).toEqual([]);
    expect(warn).toHaveBeenCalledTimes(1); // only the creation warning
  });
});

describe("UPDATE and DELETE", () => {
  it("applies increments, treating a missing number as 0", async () => {
    const db = createWebStubDatabase();
    await seed(db, "food_items", [
      { id: "f1", current_stock: 10 },
      { id: "f2", current_stock: "5" },
      { id: "f3" },
    ]);
    const sql = "UPDATE food_items SET current_stock = current_stock - 2 WHERE id = $1";
    for (const id of ["f1", "f2", "f3"]) expect(await db.execute(sql, [id])).toBe(1);
    await db.execute("UPDATE food_items SET sold = current_stock + 1.5 WHERE id = 'f1'");
    expect(await db.select("SELECT id, current_stock, sold FROM food_items")).toEqual([
      { id: "f1", current_stock: 8, sold: 9.5 },
      { id: "f2", current_stock: 3, sold: null },
      { id: "f3", current_stock: -2, sold: null },
    ]);
  });

  it("sets literals on every matching row and counts them", async () => {
    const db = createWebStubDatabase();
    await seed(db, "bookings", [
      { id: "a", status: "running" },
      { id: "b", status: "paused" },
      { id: "c", status: "expired" },
    ]);
    const writesBefore = storage.writes;
    expect(
      await db.execute(
        "UPDATE bookings SET status = $1, notes = $2 WHERE status IN ('running', 'paused');",
        ["completed", "done, where it ended"],
      ),
    ).toBe(2);
    expect(storage.writes).toBe(writesBefore + 1);
    expect(await db.execute("UPDATE bookings SET status = 'x' WHERE id = 'zzz'")).toBe(0);
    expect(storage.writes).toBe(writesBefore + 1);
    expect(await db.select("SELECT id, status, notes FROM bookings ORDER BY id")).toEqual([
      { id: "a", status: "completed", notes: "done, where it ended" },
      { id: "b", status: "completed", notes: "done, where it ended" },
      { id: "c", status: "expired", notes: null },
    ]);
  });

  it("deletes matching rows, or all rows without a condition", async () => {
    const db = createWebStubDatabase();
    await seed(db, "t", [{ k: 1 }, { k: 2 }, { k: 3 }]);
    expect(await db.execute("DELETE FROM t WHERE k >= $1", [2])).toBe(2);
    expect(await db.select("SELECT k FROM t")).toEqual([{ k: 1 }]);
    expect(await db.execute("DELETE FROM t;")).toBe(1);
    expect(await db.select("SELECT * FROM t")).toEqual([]);
  });
});

describe("other statements", () => {
  it.each([
    "CREATE TABLE x (a)",
    "drop table x",
    "PRAGMA foreign_keys = ON",
    "ALTER TABLE x ADD b",
    "VACUUM",
    "BEGIN",
    "COMMIT",
    "ROLLBACK",
  ])("ignores %s silently", async (sql) => {
    const db = createWebStubDatabase();
    expect(await db.execute(sql)).toBe(0);
    expect(warn).toHaveBeenCalledTimes(1);
  });

  it("warns about an unknown statement and gives 0", async () => {
    const db = createWebStubDatabase();
    expect(await db.execute("REPLACE INTO t (a) VALUES ($1)", ["x"])).toBe(0);
    expect(warn).toHaveBeenLastCalledWith(
      "[DB][web-stub] Unhandled execute SQL:",
      "REPLACE INTO t (a) VALUES ('x')",
    );
  });

  it("answers an unreadable select with no rows", async () => {
    const db = createWebStubDatabase();
    expect(await db.select("WITH x AS (SELECT 1) SELECT * FROM x")).toEqual([]);
  });
});

describe("SELECT", () => {
  async function bookings(): Promise<WebStubDatabase> {
    const db = createWebStubDatabase();
    await seed(db, "bookings", [
      {
        id: "a",
        status: "running",
        seat: "10",
        in_inventory: 1,
        original_price: 100,
        customer: "Asha",
      },
      {
        id: "b",
        status: "paused",
        seat: "9",
        in_inventory: 0,
        original_price: null,
        customer: "Ravi",
      },
      {
        id: "c",
        status: "expired",
        seat: null,
        in_inventory: 1,
        original_price: 50,
        customer: "O'Neil",
      },
      {
        id: "d",
        status: "upcoming",
        seat: "2",
        in_inventory: 0,
        original_price: 75,
        customer: "asha k",
      },
    ]);
    return db;
  }

  it.each<[string, string, unknown[], string[]]>([
    ["IN list", "status IN ('running', 'paused')", [], ["a", "b"]],
    ["IN is strict about numbers and texts", "seat IN (10, 2)", [], []],
    ["names that begin with operator words", "in_inventory = 1 AND original_price > 60", [], ["a"]],
    [
      "AND binds tighter than OR",
      "status = 'expired' OR status = 'running' AND in_inventory = 0",
      [],
      ["c"],
    ],
    [
      "parentheses",
      "(status = 'expired' OR status = 'running') AND in_inventory = 1",
      [],
      ["a", "c"],
    ],
    ["IS NULL", "original_price IS NULL", [], ["b"]],
    ["IS NOT NULL", "seat is not null", [], ["a", "b", "d"]],
    ["not equal <>", "status <> 'running'", [], ["b", "c", "d"]],
    ["not equal !=", "status != $1", ["running"], ["b", "c", "d"]],
    ["equal across text and number", "seat = 10", [], ["a"]],
    ["comparisons ignore nulls", "original_price < 80", [], ["c", "d"]],
    ["comparison against a bound number", "original_price >= $1", [75], ["a", "d"]],
    ["LIKE whole value, any case", "customer LIKE $1", ["asha%"], ["a", "d"]],
    ["LIKE underscore", "customer LIKE 'r_vi'", [], ["b"]],
    ["LIKE with a quote", "customer LIKE $1", ["%'neil"], ["c"]],
    ["LIKE treats regex characters as text", "customer LIKE '.*'", [], []],
    ["bare name tests truth", "in_inventory", [], ["a", "c"]],
    [
      "column against column",
      "in_inventory = in_inventory AND seat > in_inventory",
      [],
      ["a", "b", "d"],
    ],
    ["booleans count as 1 and 0", "in_inventory = $1", [true], ["a", "c"]],
    ["unknown forms are true", "1 = 1", [], ["a", "b", "c", "d"]],
    [
      "keywords inside values are text",
      "customer = 'x ORDER BY id LIMIT 1' OR id = 'd'",
      [],
      ["d"],
    ],
  ])("WHERE %s", async (_label, where, values, ids) => {
    const db = await bookings();
    const rows = await db.select(`SELECT id FROM bookings WHERE ${where}`, values);
    expect(rows.map((r) => r.id)).toEqual(ids);
  });

  it("compares timestamps as text when they are not numbers", async () => {
    const db = createWebStubDatabase();
    await seed(db, "h", [
      { id: 1, at: "2026-01-10T10:00:00.000Z" },
      { id: 2, at: "2026-02-10T10:00:00.000Z" },
    ]);
    const rows = await db.select("SELECT id FROM h WHERE at >= $1 AND at < $2", [
      "2026-02-01T00:00:00.000Z",
      "2026-03-01T00:00:00.000Z",
    ]);
    expect(rows).toEqual([{ id: 2 }]);
  });

  it.each<[string, string, Array<string | number | null | undefined>]>([
    ["numbers numerically, nulls first", "ORDER BY seat", [null, "2", "9", "10"]],
    ["descending puts nulls last", "ORDER BY seat DESC", ["10", "9", "2", null]],
    ["text in locale order", "ORDER BY customer ASC", ["Asha", "asha k", "O'Neil", "Ravi"]],
    [
      "second key breaks ties",
      "ORDER BY in_inventory DESC, customer",
      ["Asha", "O'Neil", "asha k", "Ravi"],
    ],
  ])("ORDER BY %s", async (_label, order, expected) => {
    const db = await bookings();
    const column = order.includes("customer") ? "customer" : "seat";
    const rows = await db.select(`SELECT seat, customer FROM bookings ${order}`);
    expect(rows.map((r) => r[column])).toEqual(expected);
  });

  it("keeps the order of rows that are equal on every key", async () => {
    const db = createWebStubDatabase();
    await seed(db, "t", [
      { k: 1, n: "x" },
      { k: 1, n: "y" },
      { k: 0, n: "z" },
      { k: 1, n: "w" },
    ]);
    const rows = await db.select("SELECT n FROM t ORDER BY k");
    expect(rows.map((r) => r.n)).toEqual(["z", "x", "y", "w"]);
  });

  it.each<[string, number[]]>([
    ["LIMIT 3", [1, 2, 3]],
    ["LIMIT 3 OFFSET 20", [21, 22, 23]],
    ["LIMIT 20, 10", [21, 22, 23, 24, 25, 26, 27, 28, 29, 30]],
    ["LIMIT -1 OFFSET 27", [28, 29, 30]],
    ["LIMIT $1 OFFSET $2", [6, 7]],
  ])("%s", async (limit, expected) => {
    const db = createWebStubDatabase();
    await seed(
      db,
      "t",
      Array.from({ length: 30 }, (_, i) => ({ n: i + 1 })),
    );
    const rows = await db.select(`SELECT n FROM t ORDER BY n ${limit}`, [2, 5]);
    expect(rows.map((r) => r.n)).toEqual(expected);
  });

  it("counts, sums and averages after filtering", async () => {
    const db = await bookings();
    expect(
      await db.select("SELECT COUNT(*) AS n FROM bookings WHERE status IN ('running', 'paused')"),
    ).toEqual([{ n: 2 }]);
    expect(
      await db.select(
        "SELECT COUNT(original_price) AS priced, SUM(seat) AS seats, AVG(original_price) avg_price, MAX(seat), MIN(original_price) AS low, status FROM bookings",
      ),
    ).toEqual([
      // "AVG(...) avg_price" has no AS, so it is neither an aggregate item nor a column.
      { priced: 3, seats: 21, "MAX(seat)": 10, low: 50, status: "running" },
    ]);
  });

  it("gives one row of neutral aggregates when nothing matches", async () => {
    const db = await bookings();
    expect(
      await db.select(
        "SELECT COUNT(*) AS n, SUM(original_price) AS s, AVG(original_price) AS a, MAX(original_price) AS hi, id FROM bookings WHERE id = 'none'",
      ),
    ).toEqual([{ n: 0, s: 0, a: 0, hi: null, id: null }]);
  });

  it("keeps the first row of each group and aggregates over those rows", async () => {
    const db = await bookings();
    expect(
      await db.select("SELECT in_inventory, id FROM bookings GROUP BY in_inventory, id"),
    ).toEqual([
      { in_inventory: 1, id: "a" },
      { in_inventory: 0, id: "b" },
    ]);
    expect(await db.select("SELECT COUNT(*) AS n FROM bookings GROUP BY in_inventory")).toEqual([
      { n: 2 },
    ]);
  });

  it("projects aliases, leaves out expressions and accepts DISTINCT and a table alias", async () => {
    const db = await bookings();
    expect(
      await db.select(
        "SELECT DISTINCT id AS booking, b.status, UPPER(customer) AS u FROM bookings AS b WHERE id = $1",
        ["a"],
      ),
    ).toEqual([{ booking: "a" }]);
  });

  it("reads double-quoted names in every statement", async () => {
    const db = createWebStubDatabase();
    await db.execute(`INSERT INTO "t" ("id", "name") VALUES ('a', 'x')`);
    await db.execute(`UPDATE "t" SET "name" = 'y' WHERE "id" = 'a'`);
    expect(await db.select(`SELECT "id", name AS n FROM "t" WHERE "id" = 'a'`)).toEqual([
      { id: "a", n: "y" },
    ]);
    expect(await db.execute(`DELETE FROM "t" WHERE "id" = 'a'`)).toBe(1);
  });

  it("hands out copies of the stored rows", async () => {
    const db = await bookings();
    const [row] = await db.select("SELECT * FROM bookings WHERE id = 'a'");
    if (row) row.status = "changed";
    expect(await db.select("SELECT status FROM bookings WHERE id = 'a'")).toEqual([
      { status: "running" },
    ]);
  });

  it("leaves placeholders inside the statement's own quoted text alone", async () => {
    const db = createWebStubDatabase();
    await seed(db, "t", [{ a: "what?" }, { a: "x" }]);
    expect(await db.select("SELECT a FROM t WHERE a = 'what?' OR a = ?", ["x"])).toEqual([
      { a: "what?" },
      { a: "x" },
    ]);
  });
});
