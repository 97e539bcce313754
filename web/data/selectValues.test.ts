import { describe, expect, it } from "vitest";

import { getDatabase } from "./database";
import { selectColumns, type SelectedColumns } from "./selectColumns";
import { selectValues } from "./selectValues";
import { runOnBrowserStub, withDriverDatabase } from "./testing/driverDatabase";

const db = withDriverDatabase();

function rowsOf({ count, columns }: SelectedColumns): unknown[][] {
  return Array.from({ length: count }, (_, r) =>
    columns.map((column) => column.values[column.index[r]!]),
  );
}

describe("selectValues", () => {
  it("gives the same values, kinds and order as row objects", async () => {
    await db.execute(
      "CREATE TABLE kinds (id TEXT, n INTEGER, r REAL, t TEXT, missing TEXT, b BLOB)",
    );
    const tricky = 'quote " backslash \\ newline \n tab \t émoji 🎮 ‘curly’';
    const rows: Array<[string, number | null, number | null, string | null]> = [
      ["a", 1, 2.5, "25.0"],
      ["b", -9007199254740991, 1e-7, tricky],
      ["c", 0, 25, ""],
      ["d", null, null, null],
    ];
    for (const row of rows) {
      await db.execute("INSERT INTO kinds (id, n, r, t, b) VALUES ($1, $2, $3, $4, x'00ff')", row);
    }
    const columns = ["id", "n", "r", "t", "missing", "b"];
    const query = "SELECT id, n, r, t, missing, b FROM kinds WHERE id <> $1 ORDER BY id";
    const connection = await getDatabase();
    const objects = await connection.select(query, ["c"]);
    const lists = await selectValues(connection, query, ["c"], columns);
    expect(lists).toEqual(objects.map((row) => columns.map((column) => row[column])));
    expect(lists[1]).toEqual(["b", -9007199254740991, 1e-7, tricky, null, [0, 255]]);
    expect(await selectValues(connection, query, ["zzz"], columns)).toHaveLength(4);
    expect(await selectValues(connection, `${query} LIMIT 0`, ["c"], columns)).toEqual([]);
  });

  it.each([
    ["in another order", "SELECT t, id FROM kinds WHERE id = 'a'", [["a", "25.0"]]],
    ["with a column missing", "SELECT id FROM kinds WHERE id = 'a'", [["a", undefined]]],
    [
      "with a repeated name (the last one counts, as in a row object)",
      "SELECT id, t, 'later' AS t FROM kinds WHERE id = 'a'",
      [["a", "later"]],
    ],
  ])(
    "takes the wanted columns (as lists or columns) by name when the answer has them %s",
    async (_label, query, want) => {
      const connection = await getDatabase();
      expect(await selectValues(connection, query, [], ["id", "t"])).toEqual(want);
      const set = await selectColumns(connection, query, [], ["id", "t"]);
      expect(set && rowsOf(set)).toEqual(want);
    },
  );

  describe("on the browser stub", () => {
    runOnBrowserStub(db);

    it("turns its row objects into the same lists", async () => {
      const connection = await getDatabase();
      expect(connection.selectArrays).toBeUndefined();
      expect(await selectColumns(connection, "SELECT * FROM users", [], ["id"])).toBeNull();
      await connection.execute(
        "INSERT INTO users (id, username, password, role, created_at) VALUES ($1, $2, $3, $4, $5)",
        ["u1", "asha", "x", "staff", "2025-01-01T00:00:00.000Z"],
      );
      expect(
        await selectValues(
          connection,
          "SELECT * FROM users WHERE id = $1",
          ["u1"],
          ["role", "username", "nothing"],
        ),
      ).toEqual([["staff", "asha", undefined]]);
    });
  });
});
