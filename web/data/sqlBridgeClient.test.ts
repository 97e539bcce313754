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
    ["time columns that are not a list", { columns: ["at"], count: 1, values: [[0]], times: 0 }],
    ["a time column past the last", { columns: ["at"], count: 1, values: [[0]], times: [1] }],
    ["a time column by name", { columns: ["at"], count: 1, values: [[0]], times: ["at"] }],
    [
      "steps that are neither true nor false",
      { columns: ["at"], count: 1, values: [[0]], times: [0], steps: 1 },
    ],
    [
      "steps that are not whole milliseconds",
      { columns: ["at"], count: 2, values: [[1, 0.5]], times: [0], steps: true },
    ],
    [
      "steps summing past what a number holds exactly",
      { columns: ["at"], count: 2, values: [[2 ** 53 - 1, 1]], times: [0], steps: true },
    ],
  ])("refuses a column-layout answer that is %s", async (_label, answer) => {
    installHostBridge({ invoke: async () => answer });
    const db = await Database.load("sqlite:korvinel_pos.db");
    for (const select of [() => db.selectArrays("SELECT 1"), () => db.selectColumns("SELECT 1")]) {
      await expect(select()).rejects.toThrow(
        "The SQL bridge answered select with an unexpected value.",
      );
    }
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

  it("asks for time columns only when given, and turns the numbers of listed ones into Dates", async () => {
    const asked: unknown[] = [];
    installHostBridge({
      invoke: async (_command, args) => {
        const { times, steps } = args as { times?: unknown; steps?: unknown };
        asked.push(steps === undefined ? times : { times, steps });
        return {
          columns: ["start", "end", "seat", "n"],
          count: 2,
          values: [
            [1_700_000_000_000, "2024-02-29 10:00:00"],
            { dict: [null, 0], index: [1, 0] },
            { same: 5 },
            [7, 8],
          ],
          times: [0, 1, 2],
        };
      },
    });
    const db = await Database.load("sqlite:korvinel_pos.db");
    asked.length = 0;
    const { rows } = await db.selectArrays("SELECT 1", [], { times: ["start", "end", "seat"] });
    await db.selectArrays("SELECT 1", [], { times: [] });
    expect(asked).toEqual([{ times: ["start", "end", "seat"], steps: true }, undefined]);
    expect(rows).toEqual([
      [new Date(1_700_000_000_000), new Date(0), new Date(5), 7],
      ["2024-02-29 10:00:00", null, new Date(5), 8],
    ]);
    expect(rows[0]![2]).not.toBe(rows[1]![2]);
  });

  it("sums the steps of a listed time column sent as a list, passing over its texts and NULLs", async () => {
    installHostBridge({
      invoke: async () => ({
        columns: ["archived", "start", "seat", "n"],
        count: 4,
        values: [
          [1_700_000_000_000, -60_000, null, -1_700_000_000_000],
          ["soon", -5, 10, null],
          { dict: [1_000, 2_000], index: [0, 1, 1, 0] },
          [1, 2, 3, 4],
        ],
        times: [0, 1, 2],
        steps: true,
      }),
    });
    const db = await Database.load("sqlite:korvinel_pos.db");
    const whole = [
      [new Date(1_700_000_000_000), "soon", new Date(1_000), 1],
      [new Date(1_699_999_940_000), new Date(-5), new Date(2_000), 2],
      [null, new Date(5), new Date(2_000), 3],
      [new Date(-60_000), null, new Date(1_000), 4],
    ];
    expect(
      (await db.selectArrays("SELECT 1", [], { times: ["archived", "start", "seat"] })).rows,
    ).toEqual(whole);
    const set = await db.selectColumns("SELECT 1", [], { times: ["archived", "start", "seat"] });
    const rows = Array.from({ length: set.count }, (_, r) =>
      set.values.map(({ values, index, listsTimes }) => {
        const value = values[index[r]!];
        return listsTimes && typeof value === "number" ? new Date(value) : value;
      }),
    );
    expect(rows).toEqual(whole);
  });
});
