import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { withDriverDatabase } from "../testing/driverDatabase";
import { activityLogStorage, type NewActivityLog } from "./activityLogs";

const db = withDriverDatabase();

const entry: NewActivityLog = {
  userId: "u1",
  username: "admin",
  userRole: "admin",
  action: "update",
  entityType: "device-config",
  entityId: "PC",
  details: "Updated PC seats",
};

async function count(): Promise<number> {
  const rows = await db.select("SELECT COUNT(*) AS n FROM activity_logs");
  return Number(rows[0]?.n);
}

beforeEach(async () => {
  await db.clear("activity_logs");
  // Only the clock is faked; the driver's I/O keeps running.
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date("2030-01-15T10:00:00.000Z"));
});

afterEach(() => {
  vi.useRealTimers();
});

describe("createActivityLog", () => {
  it.each([
    ["the same entry 2 s later merges", 2000, {}, 1],
    ["the same entry 4.9 s later merges", 4900, {}, 1],
    ["the same entry 6 s later is new", 6000, {}, 2],
    ["another entity id is new", 1000, { entityId: "PS5" }, 2],
    ["another entity type is new", 1000, { entityType: "settings" }, 2],
    ["other details are new", 1000, { details: "Updated PS5 seats" }, 2],
    ["another user is new", 1000, { userId: "u2" }, 2],
    ["an empty entity id equals none", 1000, { entityId: "" }, 2],
  ])("%s", async (_label, laterMs, change, rows) => {
    const first = await activityLogStorage.createActivityLog(entry);
    vi.setSystemTime(Date.now() + laterMs);
    const second = await activityLogStorage.createActivityLog({ ...entry, ...change });
    expect(await count()).toBe(rows);
    if (rows === 1) expect(second.id).toBe(first.id);
    else expect(second.id).not.toBe(first.id);
  });

  it("merges identical entries written at the same moment, as two writes of one save are", async () => {
    const written = await Promise.all(
      [entry, entry, { ...entry, entityId: "PS5" }, entry].map((e) =>
        activityLogStorage.createActivityLog(e),
      ),
    );
    expect(await count()).toBe(2);
    expect(new Set(written.map((log) => log.id)).size).toBe(2);
  });

  it("merges entries without an entity when their details match, but never entries without details", async () => {
    const bare = { ...entry, entityType: null, entityId: "" };
    const a = await activityLogStorage.createActivityLog(bare);
    const b = await activityLogStorage.createActivityLog({ ...bare, entityId: null });
    expect(b.id).toBe(a.id);
    await activityLogStorage.createActivityLog({ ...bare, details: null });
    await activityLogStorage.createActivityLog({ ...bare, details: undefined });
    expect(await count()).toBe(3);
  });

  it("writes absent parts as NULL and the time as ISO text", async () => {
    const written = await activityLogStorage.createActivityLog({
      userId: "u1",
      username: "admin",
      userRole: "admin",
      action: "login",
      entityType: "authentication",
    });
    expect(written).toMatchObject({
      entityId: null,
      details: null,
      createdAt: "2030-01-15T10:00:00.000Z",
    });
    expect(
      await db.select("SELECT entity_type, entity_id, details, created_at FROM activity_logs"),
    ).toEqual([
      {
        entity_type: "authentication",
        entity_id: null,
        details: null,
        created_at: "2030-01-15T10:00:00.000Z",
      },
    ]);
  });
});

describe("getActivityLogs", () => {
  it("returns the newest 1,000 entries", async () => {
    await db.execute(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) " +
        "INSERT INTO activity_logs (id, user_id, username, user_role, action, created_at) " +
        "SELECT 'log-' || i, 'u1', 'admin', 'admin', 'update', " +
        "strftime('%Y-%m-%dT%H:%M:%fZ', '2030-01-01', '+' || i || ' minutes') FROM n",
    );
    const logs = await activityLogStorage.getActivityLogs();
    expect(logs).toHaveLength(1000);
    expect(logs[0]?.id).toBe("log-1200");
    expect(logs.at(-1)?.id).toBe("log-201");
  });
});
