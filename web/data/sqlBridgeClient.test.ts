import { afterEach, describe, expect, it } from "vitest";

import type { SqlValue } from "./database";
import Database from "./sqlBridgeClient";
import { installHostBridge, removeHostBridge } from "./testing/driverDatabase";

/** A host that records each command and answers with `answer`. */
function answeringHost(answer: unknown) {
  const sent: { cmd: string; args: Record<string, unknown> | undefined }[] = [];
  installHostBridge({
    invoke: async (cmd, args) => {
      sent.push({ cmd, args });
      return answer;
    },
  });
  return sent;
}

afterEach(() => removeHostBridge());

describe("the SQL bridge client", () => {
  it("sends flags as 0/1 and times as ISO text, and reads the write counts", async () => {
    const sent = answeringHost([2, 7]);
    const db = await Database.load("sqlite:korvinel_pos.db");
    const moment = new Date("2025-03-01T10:00:00.000Z");
    // What a caller may slip past the types.
    expect(
      await db.execute("UPDATE t SET a = $1, b = $2", [true, moment] as unknown as SqlValue[]),
    ).toEqual({
      rowsAffected: 2,
      lastInsertId: 7,
    });
    expect(sent[1]).toEqual({
      cmd: "plugin:sql|execute",
      args: {
        db: "sqlite:korvinel_pos.db",
        query: "UPDATE t SET a = $1, b = $2",
        values: [1, "2025-03-01T10:00:00.000Z"],
      },
    });
  });

  it.each([
    ["execute", "The SQL bridge answered execute with an unexpected value."],
    ["select", "The SQL bridge answered select with an unexpected value."],
  ] as const)("refuses an answer to %s that is not a list", async (command, message) => {
    answeringHost({ rows: [] });
    const db = await Database.load("sqlite:korvinel_pos.db");
    await expect(db[command]("SELECT 1")).rejects.toThrow(message);
  });
});
