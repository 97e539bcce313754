import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { apiRequest } from "../apiRequest";
import { AUTH_SESSION_KEY } from "../currentSession";
import type { User } from "../records";
import { installRecordingStorage, type RecordingStorage } from "./testing/recordingStorage";

let recorder: RecordingStorage;
let users: User[];

function user(id: string, role: "admin" | "staff"): User {
  return { id, username: id, role } as User;
}

function signIn(id: string | null, role: "admin" | "staff" = "admin") {
  const items = new Map<string, string>();
  if (id !== null) items.set(AUTH_SESSION_KEY, JSON.stringify({ id, username: id, role }));
  vi.stubGlobal("localStorage", { getItem: (key: string) => items.get(key) ?? null });
}

beforeEach(() => {
  recorder = installRecordingStorage();
  users = [user("owner", "admin"), user("ravi", "staff")];
  recorder.answer("getUserById", async (id) => users.find((u) => u.id === id) ?? null);
  recorder.answer("getAllUsers", async () => users);
  signIn("owner");
});

afterEach(() => {
  recorder.restore();
  vi.unstubAllGlobals();
});

function writes() {
  return recorder.calls.filter((c) => ["createUser", "updateUser", "deleteUser"].includes(c.op));
}

const newStaff = { username: "mira", password: "secret-1", role: "staff" };

describe("who may manage accounts", () => {
  it.each<[string, () => void]>([
    ["nobody signed in", () => signIn(null)],
    ["a staff session", () => signIn("ravi", "staff")],
    ["an administrator session whose account is gone", () => signIn("ghost")],
    ["a session that says admin for a staff account", () => signIn("ravi", "admin")],
  ])("refuses every account change with %s", async (_label, arrange) => {
    arrange();
    for (const [method, path, body] of [
      ["POST", "users", newStaff],
      ["PATCH", "users/ravi", { username: "ravi2" }],
      ["DELETE", "users/ravi", undefined],
    ] as const) {
      await expect(apiRequest(method, `/api/${path}`, body)).rejects.toThrow(
        /^(Sign in as an administrator|Only an administrator) .*user accounts\.$/,
      );
    }
    expect(writes()).toEqual([]);
  });

  it("lets an administrator create, change and delete staff accounts", async () => {
    await apiRequest("POST", "users", newStaff);
    await apiRequest("PATCH", "users/ravi", { username: "ravi2", role: "admin" });
    await apiRequest("DELETE", "users/ravi");
    expect(writes().map((c) => c.op)).toEqual(["createUser", "updateUser", "deleteUser"]);
  });
});

describe("account rules", () => {
  it.each<[string, string, string, unknown, string]>([
    [
      "a new account without a name",
      "POST",
      "users",
      { ...newStaff, username: " " },
      "A new account needs a user name.",
    ],
    [
      "a new account without a password",
      "POST",
      "users",
      { ...newStaff, password: "" },
      "A new account needs a password.",
    ],
    [
      "an unknown role",
      "POST",
      "users",
      { ...newStaff, role: "owner" },
      'A user role must be "admin" or "staff".',
    ],
    [
      "an unknown role in a change",
      "PATCH",
      "users/ravi",
      { role: "root" },
      'A user role must be "admin" or "staff".',
    ],
    ["changing an unknown account", "PATCH", "users/nobody", { username: "x" }, "User not found."],
    ["deleting an unknown account", "DELETE", "users/nobody", undefined, "User not found."],
    [
      "demoting the last administrator",
      "PATCH",
      "users/owner",
      { role: "staff" },
      "The last administrator cannot be given another role.",
    ],
    [
      "deleting the last administrator",
      "DELETE",
      "users/owner",
      undefined,
      "The last administrator account cannot be deleted.",
    ],
  ])("refuses %s", async (_label, method, path, body, message) => {
    await expect(apiRequest(method, path, body)).rejects.toThrow(message);
    expect(writes()).toEqual([]);
  });

  it("keeps another administrator's account out of reach", async () => {
    users.push(user("partner", "admin"));
    await expect(apiRequest("PATCH", "users/partner", { username: "p" })).rejects.toThrow(
      "Another administrator's account cannot be changed.",
    );
    await expect(apiRequest("DELETE", "users/partner")).rejects.toThrow(
      "Another administrator's account cannot be deleted.",
    );
    expect(writes()).toEqual([]);
  });

  it("lets an administrator step down or leave while another remains", async () => {
    users.push(user("partner", "admin"));
    await apiRequest("PATCH", "users/owner", { role: "staff" });
    await apiRequest("DELETE", "users/owner");
    expect(writes().map((c) => c.op)).toEqual(["updateUser", "deleteUser"]);
  });

  it("lets the only administrator rename themself", async () => {
    await apiRequest("PATCH", "users/owner", { username: "boss", role: "admin" });
    expect(writes()).toEqual([
      { op: "updateUser", args: ["owner", { username: "boss", role: "admin" }] },
    ]);
  });
});
