import { beforeEach, describe, expect, it } from "vitest";

import { isSetupDone } from "@/app/startSequence";
import { withDriverDatabase } from "../testing/driverDatabase";
import { PASSWORD_MESSAGE, userStorage } from "./users";

const db = withDriverDatabase();

async function storedHash(id: string): Promise<string> {
  const rows = await db.select("SELECT password_hash FROM users WHERE id = $1", [id]);
  return String(rows[0]?.password_hash);
}

beforeEach(async () => {
  await db.execute("DELETE FROM users WHERE id <> 'default-admin-id'");
});

describe("accounts", () => {
  it("hashes new passwords with cost 10 and checks them exactly", async () => {
    const user = await userStorage.createUser({
      username: "Meera",
      password: "s3cret!",
      role: "staff",
    });
    expect(user).toMatchObject({
      username: "Meera",
      role: "staff",
      onboardingCompleted: 0,
      profileImageUrl: null,
    });
    expect(user.createdAt).toBe(user.updatedAt);
    expect(await storedHash(user.id)).toMatch(/^\$2b\$10\$.{53}$/);

    expect(await userStorage.validatePassword("Meera", "s3cret!")).toMatchObject({ id: user.id });
    expect(await userStorage.validatePassword("meera", "s3cret!")).toBeNull();
    expect(await userStorage.validatePassword("Meera", "S3cret!")).toBeNull();
    expect(await userStorage.validatePassword("nobody", "s3cret!")).toBeNull();
  });

  it("refuses a second account with the same name", async () => {
    await userStorage.createUser({ username: "Meera", password: "a", role: "staff" });
    await expect(
      userStorage.createUser({ username: "Meera", password: "b", role: "admin" }),
    ).rejects.toThrow("UNIQUE constraint failed: users.username");
  });

  it("changes a password, leaves the hash alone otherwise, and stamps updated_at", async () => {
    const user = await userStorage.createUser({
      username: "Meera",
      password: "old-pass",
      role: "staff",
    });
    await db.execute("UPDATE users SET updated_at = $1 WHERE id = $2", [
      "2020-01-01T00:00:00.000Z",
      user.id,
    ]);
    const renamed = await userStorage.updateUser(user.id, { username: "Meera K" });
    expect(renamed?.username).toBe("Meera K");
    expect(renamed?.updatedAt?.getTime()).toBeGreaterThan(Date.parse("2020-01-02"));
    const hash = await storedHash(user.id);

    await userStorage.updateUser(user.id, { password: "new-pass", onboardingCompleted: true });
    expect(await storedHash(user.id)).not.toBe(hash);
    expect(await storedHash(user.id)).toMatch(/^\$2b\$10\$/);
    expect(await userStorage.validatePassword("Meera K", "old-pass")).toBeNull();
    expect(await userStorage.validatePassword("Meera K", "new-pass")).toMatchObject({
      onboardingCompleted: 1,
    });
  });

  it.each([
    ["the hash column itself", { password_hash: "$2b$10$attacker" }],
    ["a key carrying SQL", { "role = 'admin', username": "x" }],
    ["an id change", { id: "default-admin-id" }],
  ])("refuses %s and writes nothing", async (_label, patch) => {
    const user = await userStorage.createUser({ username: "Meera", password: "p", role: "staff" });
    const before = await db.select("SELECT * FROM users WHERE id = $1", [user.id]);
    await expect(userStorage.updateUser(user.id, patch as never)).rejects.toThrow(
      /^Cannot update users: unknown field/,
    );
    expect(await db.select("SELECT * FROM users WHERE id = $1", [user.id])).toEqual(before);
  });

  it.each([
    ["a number", 12345],
    ["an object", { text: "x" }],
    ["null", null],
    ["true", true],
    ["an empty text", ""],
  ])("refuses %s as a password and keeps the old one", async (_label, password) => {
    const user = await userStorage.createUser({ username: "Meera", password: "p", role: "staff" });
    const hash = await storedHash(user.id);
    await expect(userStorage.updateUser(user.id, { password } as never)).rejects.toThrow(
      PASSWORD_MESSAGE,
    );
    expect(await storedHash(user.id)).toBe(hash);
    expect(await userStorage.validatePassword("Meera", "p")).not.toBeNull();
  });

  it("keeps setup done when the administrator who finished it leaves", async () => {
    await db.execute("UPDATE users SET onboarding_completed = 0");
    const founder = await userStorage.createUser({
      username: "Founder",
      password: "p",
      role: "admin",
    });
    await userStorage.updateUser(founder.id, { onboardingCompleted: 1 });
    await userStorage.createUser({ username: "Partner", password: "p", role: "admin" });
    await userStorage.createUser({ username: "Ravi", password: "p", role: "staff" });
    await userStorage.deleteUser(founder.id);

    const users = await userStorage.getAllUsers();
    expect(users.map((u) => [u.username, u.onboardingCompleted]).sort()).toEqual([
      ["Partner", 1],
      ["Ravi", 0],
      ["admin", 1],
    ]);
    // The next start shows the sign-in page, never the setup wizard.
    expect(isSetupDone(users)).toBe(true);
    // Leaving without having finished setup hands nothing over.
    await db.execute("UPDATE users SET onboarding_completed = 0");
    await userStorage.deleteUser((await userStorage.getUserByUsername("Partner"))!.id);
    expect(isSetupDone(await userStorage.getAllUsers())).toBe(false);
  });

  it("keeps the hash inside storage", async () => {
    const user = await userStorage.createUser({ username: "Meera", password: "p", role: "staff" });
    const hash = await storedHash(user.id);
    const results: unknown[] = [
      user,
      await userStorage.getAllUsers(),
      await userStorage.getAllStaff(),
      await userStorage.getUserById(user.id),
      await userStorage.validatePassword("Meera", "p"),
      await userStorage.updateUser(user.id, { role: "admin" }),
      await userStorage.updateUser(user.id, {}),
    ];
    for (const result of results) {
      expect(JSON.stringify(result)).not.toContain("passwordHash");
      expect(JSON.stringify(result)).not.toContain(hash.slice(7));
    }
    // Only the password check's reader carries it.
    expect((await userStorage.getUserByUsername("Meera"))?.passwordHash).toBe(hash);
  });

  it("lists staff oldest first and every account including the seeded administrator", async () => {
    const late = await userStorage.createUser({ username: "Late", password: "p", role: "staff" });
    const early = await userStorage.createUser({ username: "Early", password: "p", role: "staff" });
    await userStorage.createUser({ username: "Owner", password: "p", role: "admin" });
    await db.execute("UPDATE users SET created_at = $1 WHERE id = $2", [
      "2024-01-01T00:00:00.000Z",
      early.id,
    ]);
    expect((await userStorage.getAllStaff()).map((u) => u.username)).toEqual(["Early", "Late"]);
    const all = await userStorage.getAllUsers();
    expect(all.map((u) => u.username).sort()).toEqual(["Early", "Late", "Owner", "admin"]);
    const admin = all.find((u) => u.id === "default-admin-id");
    expect(admin?.createdAt.getTime()).not.toBeNaN();
    await userStorage.deleteUser(late.id);
    expect(await userStorage.getUserById(late.id)).toBeNull();
  });
});
