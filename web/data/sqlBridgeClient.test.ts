import { afterEach, describe, expect, it } from "vitest";

import Database from "./sqlBridgeClient";
import { installHostBridge, removeHostBridge } from "./testing/driverDatabase";

// Encoding and decoding through the real bridge are covered in database.test.ts;
// here, a host whose answer is not the list the commands promise.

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
    ["rows without their columns", { rows: [] }],
    ["columns that are not a list", { columns: "id", rows: [] }],
    ["nothing", null],
  ])("refuses an array-layout answer that is %s", async (_label, answer) => {
    installHostBridge({ invoke: async () => answer });
    const db = await Database.load("sqlite:korvinel_pos.db");
    await expect(db.selectArrays("SELECT 1")).rejects.toThrow(
      "The SQL bridge answered select with an unexpected value.",
    );
  });
});
