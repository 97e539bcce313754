import { describe, expect, it } from "vitest";
import type { ActivityLog } from "@/data/records";
import {
  filterChoices,
  foldRepeats,
  listedEntries,
  NO_FILTERS,
  offerChips,
  type ActivityFilters,
} from "./activityLogView";

const base = Date.parse("2025-03-05T09:00:00.000Z");

function log(id: string, seconds: number, fields: Partial<ActivityLog> = {}): ActivityLog {
  return {
    id,
    userId: "u1",
    username: "admin",
    userRole: "admin",
    action: "update",
    entityType: "settings",
    entityId: "s1",
    details: "Changed device settings",
    createdAt: new Date(base + seconds * 1000),
    ...fields,
  } as ActivityLog;
}

describe("folding repeats", () => {
  it("keeps 9 and 3 of a burst at 0, 3, 6 and 9 seconds walked newest first", () => {
    const burst = [log("a9", 9), log("a6", 6), log("a3", 3), log("a0", 0)];
    expect(foldRepeats(burst).map((l) => l.id)).toEqual(["a9", "a3"]);
  });

  it.each([
    ["2 s apart fold", 2, ["b"]],
    ["7 s apart stay", 7, ["b", "a"]],
    ["exactly 5 s apart stay", 5, ["b", "a"]],
  ])("identical entries %s", (_name, gap, ids) => {
    expect(foldRepeats([log("b", gap), log("a", 0)]).map((l) => l.id)).toEqual(ids);
  });

  it("never folds entries that differ in any part of the key, a missing part being empty", () => {
    const entries = [
      log("x", 1),
      log("other-user", 1, { userId: "u2" }),
      log("other-entity", 1, { entityId: "s2" }),
      log("no-details", 1, { details: null }),
      log("empty-details", 0, { details: "" }),
    ];
    expect(foldRepeats(entries).map((l) => l.id)).toEqual([
      "x",
      "other-user",
      "other-entity",
      "no-details",
    ]);
  });
});

describe("listed entries", () => {
  const logs = [
    log("old-login", -3600, { action: "login", entityType: "authentication", details: null }),
    log("hidden", 10, { entityType: "staff-visibility" }),
    log("untyped", 20, { entityType: null }),
    log("staff-logout", 30, {
      userRole: "staff",
      username: "Meera",
      action: "logout",
      entityType: "authentication",
    }),
    log("food", 40, { entityType: "food-item", details: "Added Tea" }),
  ];
  const show = (patch: Partial<ActivityFilters>) =>
    listedEntries(logs, { ...NO_FILTERS, ...patch }).map((l) => l.id);

  it.each<[string, Partial<ActivityFilters>, string[]]>([
    ["no filter lists shown types newest first", {}, ["food", "staff-logout", "old-login"]],
    ["search is lower-cased, untrimmed", { search: "TEA" }, ["food"]],
    ["an untrimmed blank does not match", { search: "tea " }, []],
    ["search reaches the entity type", { search: "authent" }, ["staff-logout", "old-login"]],
    ["role", { role: "staff" }, ["staff-logout"]],
    ["action", { action: "login" }, ["old-login"]],
    ["entity", { entity: "food-item" }, ["food"]],
    ["local day (14:30 in Kolkata)", { day: "2025-03-05" }, ["food", "staff-logout", "old-login"]],
    ["another day", { day: "2025-03-04" }, []],
  ])("%s", (_name, patch, ids) => {
    expect(show(patch)).toEqual(ids);
  });

  it("offers the actions and entity types of shown entries only, in first appearance", () => {
    const choices = filterChoices(logs);
    expect(choices.actions).toEqual([
      { value: "login", label: "Login" },
      { value: "logout", label: "Logout" },
      { value: "update", label: "Update" },
    ]);
    expect(choices.entities.map((c) => c.value)).toEqual(["authentication", "food-item"]);
  });
});

describe("offer chips", () => {
  it.each([
    ["Discount: 10% applied (-₹50)", { discount: "10% off" }],
    ["Bonus Hours: +1.5h", { bonus: "+1.5h" }],
    ["Discount:15% then -₹20.5, Bonus Hours: 2h", { discount: "15% off", bonus: "+2h" }],
    ["Discount: 10% without an amount", {}],
    [null, {}],
  ])("%s", (details, chips) => {
    expect(offerChips(details)).toEqual(chips);
  });
});
