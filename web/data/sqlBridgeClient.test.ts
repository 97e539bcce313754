import { afterEach, describe, expect, it } from "vitest";

import Database from "./sqlBridgeClient";
import { installHostBridge, removeHostBridge } from "./testing/driverDatabase";

// Encoding and decoding through the real bridge are covered in database.test.ts
// and selectValues.test.ts; here, a host whose answer is not what the commands
// promise.

afterEach(() => removeHostBridge());

describe("the SQL bridge client", () => {
  it.each([
    ["execute", "The SQL bridge answered execute with an unexpected value."],
    ["select", "The SQL bridge answered select with an unexpected value."],
  ] as const)("refuses an answer to %s that is not a list", async (command, message) => {
    installHostBridge({ invoke: async () => ({ rows: [] }) });
    const db = await Database.load("sqlite:korvinel_pos.db");
    await expect(db[command]("SELECT 1")).rejects.toThrow(message);
  });

  it.each([
    ["a list", []],
    ["the array layout", { columns: ["id"], rows: [[1]] }],
    ["columns that are not a list", { columns: "id", count: 0, values: [] }],
    ["without its count", { columns: ["id"], values: [[1]] }],
    ["nothing", null],
    ["short of a column", { columns: ["id", "n"], count: 1, values: [[1]] }],
    ["a column short of a row", { columns: ["id"], count: 2, values: [[1]] }],
    ["a column of neither kind", { columns: ["id"], count: 1, values: [{ dict: [1] }] }],
    [
      "a dictionary short of a row",
      { columns: ["id"], count: 2, values: [{ dict: ["a"], index: [0] }] },
    ],
    [
      "a position outside its dictionary",
      { columns: ["id"], count: 2, values: [{ dict: ["a"], index: [0, 1] }] },
    ],
    [
      "a position that is not a number",
      { columns: ["id"], count: 1, values: [{ dict: ["a"], index: ["0"] }] },
    ],
  ])("refuses a column-layout answer that is %s", async (_label, answer) => {
    installHostBridge({ invoke: async () => answer });
    const db = await Database.load("sqlite:korvinel_pos.db");
    await expect(db.selectArrays("SELECT 1")).rejects.toThrow(
      "The SQL bridge answered select with an unexpected value.",
    );
  });

  it("rebuilds the rows of a column-layout answer, lists and dictionaries alike", async () => {
    installHostBridge({
      invoke: async () => ({
        columns: ["id", "status", "id"],
        count: 3,
        values: [
          [1, 2, 3],
          { dict: ["running", null], index: [0, 1, 0] },
          { dict: [[0, 255]], index: [0, 0, 0] },
        ],
      }),
    });
    const db = await Database.load("sqlite:korvinel_pos.db");
    expect(await db.selectArrays("SELECT 1")).toEqual({
      columns: ["id", "status", "id"],
      rows: [
        [1, "running", [0, 255]],
        [2, null, [0, 255]],
        [3, "running", [0, 255]],
      ],
    });
  });
});
