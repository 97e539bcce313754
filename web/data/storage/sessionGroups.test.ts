import { describe, expect, it } from "vitest";

import { withDriverDatabase } from "../testing/driverDatabase";
import { sessionGroupStorage } from "./sessionGroups";

const db = withDriverDatabase();

describe("session groups", () => {
  it("creates with a GRP code, lists newest first and deletes", async () => {
    const a = await sessionGroupStorage.createSessionGroup({ groupName: "Team A", category: "PC" });
    const b = await sessionGroupStorage.createSessionGroup({
      groupName: "Team B",
      category: "PS5",
      bookingType: ["walk-in"],
    });
    expect(a.groupCode).toMatch(/^GRP-[0-9A-Z]{5}[0-9A-F]{4}$/);
    expect(a.bookingType).toEqual([]);
    await db.execute("UPDATE session_groups SET created_at = $1 WHERE id = $2", [
      "2020-01-01T00:00:00.000Z",
      a.id,
    ]);
    const groups = await sessionGroupStorage.getAllSessionGroups();
    expect(groups.map((g) => [g.groupName, g.bookingType])).toEqual([
      ["Team B", ["walk-in"]],
      ["Team A", []],
    ]);
    await sessionGroupStorage.deleteSessionGroup(b.id);
    expect((await sessionGroupStorage.getAllSessionGroups()).map((g) => g.id)).toEqual([a.id]);
  });
});
