import { describe, expect, it } from "vitest";

import { getDatabase } from "./database";
import { selectAllPacked } from "./packedSelect";
import { withDriverDatabase } from "./testing/driverDatabase";

const db = withDriverDatabase();

describe("selectAllPacked", () => {
  it("reads the same rows and kinds as a plain select", async () => {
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
      await db.execute("INSERT INTO kinds (id, n, r, t) VALUES ($1, $2, $3, $4)", row);
    }
    const columns = ["id", "n", "r", "t", "missing"];
    const connection = await getDatabase();
    const plain = await connection.select("SELECT id, n, r, t, missing FROM kinds ORDER BY id");
    const packed = await selectAllPacked(connection, "kinds", columns);
    expect([...packed].sort((x, y) => String(x.id).localeCompare(String(y.id)))).toEqual(plain);
    expect(await selectAllPacked(connection, "kinds", columns, "id = $1", ["c"])).toEqual([
      { id: "c", n: 0, r: 25, t: "", missing: null },
    ]);
    expect(await selectAllPacked(connection, "kinds", columns, "id = $1", ["none"])).toEqual([]);
  });

  it("falls back to plain rows for values JSON cannot hold", async () => {
    await db.execute("INSERT INTO kinds (id, b) VALUES ('blob', x'00ff')");
    const connection = await getDatabase();
    expect(await selectAllPacked(connection, "kinds", ["id", "b"], "id = $1", ["blob"])).toEqual([
      { id: "blob", b: [0, 255] },
    ]);
  });
});
