import { beforeAll, beforeEach, describe, expect, it } from "vitest";
import { installBrowserGlobals } from "@/app/testing/browserGlobals";
import { AUTH_SESSION_KEY } from "@/data/currentSession";
import { storage } from "@/data/storage";
import { withDriverDatabase } from "@/data/testing/driverDatabase";
import {
  changeOwnPassword,
  checkPassword,
  createStaff,
  deleteStaff,
  renameAdministrator,
  renameStaff,
  resetStaffPassword,
} from "./accounts";

const db = withDriverDatabase();
const OWNER_PASSWORD = "Owner#Pass2026";

let owner: { id: string };
let other: { id: string };
let staff: { id: string };

function signInAs(id: string, username: string, role: "admin" | "staff") {
  localStorage.setItem(AUTH_SESSION_KEY, JSON.stringify({ id, username, role }));
}

const userRow = async (id: string) =>
  (await db.select("SELECT username, role, password_hash FROM users WHERE id = $1", [id]))[0];
const activity = () =>
  db.select("SELECT username, action, entity_type, entity_id, details FROM activity_logs");

beforeAll(() => installBrowserGlobals());

beforeEach(async () => {
  await db.clear("activity_logs", "users");
  owner = await storage.createUser({ username: "owner", password: OWNER_PASSWORD, role: "admin" });
  other = await storage.createUser({ username: "second", password: "Second#2026", role: "admin" });
  staff = await storage.createUser({ username: "ravi", password: "Ravi#2026x", role: "staff" });
  signInAs(owner.id, "owner", "admin");
});

describe("account rules", () => {
  it.each([
    ["", "Password must be at least 8 characters"],
    ["1234567", "Password must be at least 8 characters"],
    ["12345678", null],
  ])("password %j: %s", (password, message) => {
    expect(checkPassword(password)).toBe(message);
  });
});

describe("staff accounts", () => {
  it("acts only on accounts stored as staff", async () => {
    const before = await userRow(other.id);
    await expect(resetStaffPassword(other.id, "Takeover#2026")).rejects.toThrow(
      "Only staff accounts can be changed here.",
    );
    await expect(renameStaff(other.id, "renamed")).rejects.toThrow(
      "Only staff accounts can be changed here.",
    );
    await expect(deleteStaff(other.id)).rejects.toThrow("Only staff accounts can be changed here.");
    expect(await userRow(other.id)).toEqual(before);
    expect(await activity()).toEqual([]);
  });

  it("needs a signed-in administrator who still is one in the table", async () => {
    signInAs(staff.id, "ravi", "staff");
    await expect(createStaff("mira", "Mira#2026x")).rejects.toThrow(
      "Only an administrator can manage user accounts.",
    );
    signInAs(owner.id, "owner", "admin");
    await db.execute("UPDATE users SET role = 'staff' WHERE id = $1", [owner.id]);
    await expect(deleteStaff(staff.id)).rejects.toThrow(
      "Only an administrator can manage user accounts.",
    );
    expect(await userRow(staff.id)).toBeDefined();
  });

  it("creates, resets and deletes with their activity entries, never a password", async () => {
    await expect(createStaff("ravi", "Another#2026")).rejects.toThrow("Username already exists");
    const mira = await createStaff("mira", "Mira#2026x");
    await resetStaffPassword(mira.id, "Mira#Later2026");
    expect(await storage.validatePassword("mira", "Mira#Later2026")).not.toBeNull();
    await renameStaff(mira.id, "mira_k");
    await deleteStaff(mira.id);
    const entries = await activity();
    expect(entries).toEqual([
      {
        username: "owner",
        action: "create",
        entity_type: "staff",
        entity_id: mira.id,
        details: "Added staff account: mira",
      },
      {
        username: "owner",
        action: "update",
        entity_type: "staff",
        entity_id: mira.id,
        details: `Changed password for staff account: ${mira.id}`,
      },
      {
        username: "owner",
        action: "delete",
        entity_type: "staff",
        entity_id: mira.id,
        details: `Deleted staff account: ${mira.id}`,
      },
    ]);
    expect(JSON.stringify(entries)).not.toMatch(/Mira#/);
  });
});

describe("renaming to a name another account has", () => {
  it.each([
    [
      "the administrator, to a staff name",
      () => renameAdministrator("ravi", "owner", OWNER_PASSWORD),
    ],
    [
      "the administrator, to another admin's",
      () => renameAdministrator("second", "owner", OWNER_PASSWORD),
    ],
    ["a staff member, to the administrator's", () => renameStaff(staff.id, "owner")],
  ])("refuses %s with the sentence staff creation uses", async (_label, rename) => {
    const before = await db.select("SELECT id, username FROM users ORDER BY id");
    await expect(rename()).rejects.toThrow(/^Username already exists$/);
    expect(await db.select("SELECT id, username FROM users ORDER BY id")).toEqual(before);
    expect(await activity()).toEqual([]);
  });

  it("lets a staff member keep its own name", async () => {
    await expect(renameStaff(staff.id, "ravi")).resolves.toMatchObject({ username: "ravi" });
  });
});

describe("the administrator's own account", () => {
  it.each([
    ["the name in other letter case", "Owner", OWNER_PASSWORD, "Current admin name is incorrect"],
    ["a wrong password", "owner", "wrong-password", "Current admin name or password is incorrect"],
  ])("refuses a rename with %s", async (_label, name, password, message) => {
    await expect(renameAdministrator("boss", name, password)).rejects.toThrow(message);
    expect((await userRow(owner.id))?.username).toBe("owner");
  });

  it("renames with the right name and password, and records it under the new name", async () => {
    const updated = await renameAdministrator("boss", "owner", OWNER_PASSWORD);
    expect(updated.username).toBe("boss");
    expect(await activity()).toEqual([
      {
        username: "boss",
        action: "update",
        entity_type: "profile",
        entity_id: owner.id,
        details: "Changed admin name",
      },
    ]);
  });

  it("changes the password only with the current one", async () => {
    await expect(changeOwnPassword("wrong-password", "Fresh#Pass2026")).rejects.toThrow(
      "Current password is incorrect",
    );
    await changeOwnPassword(OWNER_PASSWORD, "Fresh#Pass2026");
    expect(await storage.validatePassword("owner", "Fresh#Pass2026")).not.toBeNull();
    expect((await activity()).map((e) => e.details)).toEqual(["Changed password"]);
  });
});
