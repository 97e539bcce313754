import { describe, expect, it } from "vitest";
import { DATABASE_ADDRESS, getDatabase, type SqlValue } from "./database";
import type { ColumnSet } from "./sqlTypes";
import { useDriverDatabase as openSuiteDatabase } from "./testing/driverDatabase";

const db = openSuiteDatabase();

/** The rows of a column set, each listed time as its Date. */
function rowsOfSet(set: ColumnSet): unknown[][] {
  return Array.from({ length: set.count }, (_, r) =>
    set.values.map((column) => {
      const value = column.values[column.index[r]!];
      return column.listsTimes && typeof value === "number" ? new Date(value) : value;
    }),
  );
}

// The column layout must rebuild exactly the rows the array layout gives,
// value kinds included, whether a column goes as a list or a dictionary,
// and so must the columns as they came.
async function bothLayouts(query: string, values: SqlValue[] = []) {
  const connection = await getDatabase();
  const columns = await connection.selectArrays!(query, values);
  const set = await connection.selectColumns!(query, values);
  expect(set.columns).toEqual(columns.columns);
  expect(rowsOfSet(set)).toEqual(columns.rows);
  const arrays = await db.driver.invoke("plugin:sql|select", {
    db: DATABASE_ADDRESS,
    query,
    values,
    shape: "arrays",
  });
  return { columns, arrays };
}

// Values of every kind the bridge writes, and the near misses between them.
const VALUES = [
  "1",
  "1.0",
  "-0.0",
  "0.1",
  "9007199254740993",
  "9223372036854775807",
  "-9223372036854775808",
  "1e308",
  "9e999",
  "-9e999",
  "NULL",
  "''",
  "'1'",
  "' '",
  "'null'",
  `'a"b\\c'`,
  "'é🎮'",
  "'a' || char(0) || 'b'",
  "CAST(x'ff61' AS TEXT)",
  "x''",
  "x'00ff'",
];

describe("the column layout", () => {
  it("gives the array layout's rows for values of every kind and columns either side of the caps", async () => {
    const special = `CASE i % ${VALUES.length} ${VALUES.map((v, at) => `WHEN ${at} THEN ${v}`).join(" ")} END`;
    const rows = 700;
    const query =
      `WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ${rows - 1}) ` +
      `SELECT ${special} AS special, ` +
      // The same values over and over: a dictionary.
      `(${special.replaceAll("i %", "(i / 50) %")}) AS repeated, ` +
      "i % 256 AS at_cap, 'v' || (i % 257) AS past_cap, i % 351 AS hardly_repeats, " +
      "CASE i % 2 WHEN 0 THEN 1 ELSE 1.0 END AS one, " +
      // One value on every row, of each kind.
      "'PC' AS same_text, NULL AS same_null, 150 AS same_number, -0.0 AS same_real, " +
      `CASE WHEN i = ${rows - 3} THEN x'01' ELSE 'x' END AS late_blob, ` +
      "i AS special FROM n";
    const { columns, arrays } = await bothLayouts(query);
    expect(columns.rows).toHaveLength(rows);
    expect(columns).toEqual(arrays);
  });

  it("gives the array layout's answer for no rows and for several statements", async () => {
    for (const query of [
      "SELECT 1 AS a, 'x' AS b WHERE 0",
      "SELECT 1 AS a, NULL AS b UNION ALL SELECT 1, 2; SELECT 3 AS a, x'00' AS b",
      "SELECT 1 AS a WHERE 0; SELECT 2 AS a",
    ]) {
      const { columns, arrays } = await bothLayouts(query);
      expect(columns, query).toEqual(arrays);
    }
  });
});

describe("time columns in the column layout", () => {
  // Texts in the page's own form come as the Date the engine reads them as,
  // across the years the form holds; every other value as it is stored.
  it("gives a Date for each text in the page's own time form and every other value as stored", async () => {
    const days = 3653; // every date over ten years, leap days included
    const query =
      `WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ${days - 1}) ` +
      // From 0000 to 9999, times of day and milliseconds varied.
      "SELECT strftime('%Y-%m-%dT%H:%M:%fZ', julianday('0000-01-01') + i * 1000.0137) AS spread, " +
      "strftime('%Y-%m-%dT%H:%M:%fZ', julianday('2019-12-30') + i + (i % 86400) / 86400.0 + (i % 997) / 86400000.0) AS daily, " +
      "CASE i % 6 WHEN 0 THEN '2024-02-29T23:59:59Z' WHEN 1 THEN '2024-02-29 23:59:59' " +
      "WHEN 2 THEN NULL WHEN 3 THEN '2023-02-29T00:00:00.000Z' WHEN 4 THEN '2024-01-10T01:00:00.000z' " +
      "ELSE '2024-01-10T01:00:00.000Z ' END AS other, " +
      "CASE WHEN i = 5 THEN 1700000000000 ELSE '2024-01-10T01:00:00.000Z' END AS stored_number, " +
      "CASE i % 2 WHEN 0 THEN '1970-01-01T00:00:00.000Z' ELSE '1969-12-31T23:59:59.999Z' END AS two, " +
      "'9999-12-31T23:59:59.999Z' AS same FROM n";
    const db = await getDatabase();
    const times = ["spread", "daily", "other", "stored_number", "two", "same"];
    const timed = await db.selectArrays!(query, [], { times });
    const plain = await db.selectArrays!(query);
    expect(timed.columns).toEqual(plain.columns);
    expect(timed.rows).toHaveLength(days);
    // The engine's own reading is the judge: a text that gives a Date whose
    // toISOString() is that very text.
    const readsBack = (value: unknown) =>
      typeof value === "string" &&
      !Number.isNaN(Date.parse(value)) &&
      new Date(value).toISOString() === value;
    const expected = plain.rows.map((row) =>
      row.map((value, at) => (at !== 3 && readsBack(value) ? new Date(value as string) : value)),
    );
    expect(timed.rows).toEqual(expected);
    expect(rowsOfSet(await db.selectColumns!(query, [], { times }))).toEqual(expected);
    // The fixture holds both kinds in each column it says it does.
    const dates = (at: number) => timed.rows.filter((row) => row[at] instanceof Date).length;
    expect([0, 1, 2, 3, 4, 5].map(dates)).toEqual([days, days, 0, 0, days, days]);
    // The spread covers the form's first year to its last years.
    expect(timed.rows[0]![0]).toEqual(new Date("0000-01-01T00:00:00.000Z"));
    expect(timed.rows.at(-1)![0]).toEqual(new Date("9998-12-22T00:46:39.360Z"));
    // A Date of its own on every row, from a dictionary and from one value.
    expect(timed.rows[0]![4]).not.toBe(timed.rows[2]![4]);
    expect(timed.rows[0]![5]).not.toBe(timed.rows[1]![5]);
  });

  it("refuses a time column the answer does not have", async () => {
    const db = await getDatabase();
    await expect(db.selectArrays!("SELECT 1 AS a", [], { times: ["b"] })).rejects.toThrow(
      'the time column "b" is not among the columns the query returns',
    );
  });
});
