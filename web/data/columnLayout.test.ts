import { describe, expect, it } from "vitest";
import { DATABASE_ADDRESS, getDatabase, type SqlValue } from "./database";
import { useDriverDatabase as openSuiteDatabase } from "./testing/driverDatabase";

const db = openSuiteDatabase();

// The column layout must rebuild exactly the rows the array layout gives,
// value kinds included, whether a column goes as a list or a dictionary.
async function bothLayouts(query: string, values: SqlValue[] = []) {
  const columns = await (await getDatabase()).selectArrays!(query, values);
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
