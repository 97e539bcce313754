// Who may create, change and delete user accounts through the local API: a
// signed-in administrator whose account still exists with that role. An
// administrator may not change or delete another administrator, and the last
// administrator can never be deleted or given another role. The count here
// answers the plain case before anything is hashed or written; the storage
// writes check it again in their own statements, which is what holds when
// two administrators step down at once.

import { readCurrentSession } from "../currentSession";
import type { User } from "../records";
import { LAST_ADMIN_DELETE_MESSAGE, LAST_ADMIN_ROLE_MESSAGE } from "../storage/users";
import { USER_ROLES } from "../valueSets";
import { storageOp } from "./routeStorage";
import type { BodyObject } from "./requestBody";

/** The signed-in administrator, read again from the users table. */
export async function requireAdministrator(): Promise<User> {
  const session = readCurrentSession();
  if (session === null) {
    throw new Error("Sign in as an administrator to manage user accounts.");
  }
  const account = await storageOp("getUserById")(session.id);
  if (!account || account.role !== "admin") {
    throw new Error("Only an administrator can manage user accounts.");
  }
  return account;
}

function checkRole(role: unknown): void {
  if (!(USER_ROLES as readonly unknown[]).includes(role)) {
    throw new Error('A user role must be "admin" or "staff".');
  }
}

async function administratorCount(): Promise<number> {
  const users = await storageOp("getAllUsers")();
  return users.filter((user) => user.role === "admin").length;
}

async function existingUser(id: string): Promise<User> {
  const user = await storageOp("getUserById")(id);
  if (!user) throw new Error("User not found.");
  return user;
}

export async function checkCreateUser(body: BodyObject): Promise<void> {
  await requireAdministrator();
  if (typeof body.username !== "string" || body.username.trim() === "") {
    throw new Error("A new account needs a user name.");
  }
  if (typeof body.password !== "string" || body.password === "") {
    throw new Error("A new account needs a password.");
  }
  checkRole(body.role);
}

export async function checkUpdateUser(id: string, patch: BodyObject): Promise<void> {
  const actor = await requireAdministrator();
  const target = await existingUser(id);
  if (target.role === "admin" && target.id !== actor.id) {
    throw new Error("Another administrator's account cannot be changed.");
  }
  if ("role" in patch) {
    checkRole(patch.role);
    if (target.role === "admin" && patch.role !== "admin" && (await administratorCount()) <= 1) {
      throw new Error(LAST_ADMIN_ROLE_MESSAGE);
    }
  }
}

export async function checkDeleteUser(id: string): Promise<void> {
  const actor = await requireAdministrator();
  const target = await existingUser(id);
  if (target.role !== "admin") return;
  if (target.id !== actor.id) {
    throw new Error("Another administrator's account cannot be deleted.");
  }
  if ((await administratorCount()) <= 1) {
    throw new Error(LAST_ADMIN_DELETE_MESSAGE);
  }
}
