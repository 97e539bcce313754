// Account operations of the settings page: the administrator's profile and
// password, and the staff accounts. In the desktop host they call storage
// directly and write their activity entries; a plain browser has no account
// store, so every write there fails with a clear message. Passwords are
// passed straight to storage (which hashes them) and never appear in an
// error, a log line or an activity entry. Page script thread only.

import { readCurrentSession } from "@/data/currentSession";
import { isDesktopShell } from "@/data/desktopShell";
import type { ActivityAction, User } from "@/data/records";
import { requireAdministrator } from "@/data/routes/userAccountGuard";
import { storage } from "@/data/storage";
import { errorMessage } from "@/shared/errorMessage";

export const DESKTOP_ONLY = "Account changes are only available in the desktop app.";

export interface AccountSummary {
  id: string;
  username: string;
  role: string;
  createdAt: Date;
}

/** The password rule. */
export function checkPassword(password: string | null | undefined): string | null {
  return !password || password.length < 8 ? "Password must be at least 8 characters" : null;
}

function requireDesktop(): void {
  if (!isDesktopShell()) throw new Error(DESKTOP_ONLY);
}

function summaryOf(
  user: Pick<User, "id" | "username" | "role"> & { createdAt?: Date | string | null },
): AccountSummary {
  return {
    id: user.id,
    username: user.username,
    role: user.role,
    createdAt: user.createdAt ? new Date(user.createdAt) : new Date(),
  };
}

async function writeEntry(
  action: ActivityAction,
  entityType: "profile" | "staff",
  entityId: string,
  details: string,
  username?: string,
): Promise<void> {
  const session = readCurrentSession();
  if (!session) return;
  try {
    await storage.createActivityLog({
      userId: session.id,
      username: username ?? session.username,
      userRole: session.role,
      action,
      entityType,
      entityId,
      details,
    });
  } catch (error) {
    console.warn("Could not write the account activity entry:", error);
  }
}

/** The signed-in account as the profile section shows it. */
export async function loadProfile(): Promise<AccountSummary> {
  if (!isDesktopShell()) {
    const response = await fetch("/api/profile", { credentials: "include" }).catch(() => null);
    if (!response?.ok) throw new Error("Failed to fetch profile");
    try {
      return (await response.json()) as AccountSummary;
    } catch {
      throw new Error("Failed to fetch profile");
    }
  }
  const session = readCurrentSession();
  if (!session) throw new Error("No user session found");
  const user = await storage.getUserById(session.id);
  return user ? summaryOf(user) : summaryOf(session);
}

/** The staff accounts, oldest first. */
export async function loadStaff(): Promise<AccountSummary[]> {
  if (!isDesktopShell()) {
    const response = await fetch("/api/staff", { credentials: "include" }).catch(() => null);
    if (!response?.ok) throw new Error("Failed to fetch staff");
    try {
      const list: unknown = await response.json();
      return Array.isArray(list) ? (list as AccountSummary[]) : [];
    } catch {
      throw new Error("Failed to fetch staff");
    }
  }
  return (await storage.getAllStaff()).map(summaryOf);
}

export const USERNAME_TAKEN = "Username already exists";

/**
 * Refuses a name another account has. The hash that comes with the account
 * is not looked at: only whether the name is taken, and by whom.
 */
async function requireFreeName(username: string, ownId?: string): Promise<void> {
  const holder = await storage.getUserByUsername(username);
  if (holder && holder.id !== ownId) throw new Error(USERNAME_TAKEN);
}

/**
 * Runs a write that sets an account's name. A name taken between the check
 * and the write fails it with the same sentence, not the database's text.
 */
async function namingWrite<T>(write: () => Promise<T>): Promise<T> {
  try {
    return await write();
  } catch (error) {
    const text = errorMessage(error, String(error));
    if (/UNIQUE constraint failed: users\.username/i.test(text)) throw new Error(USERNAME_TAKEN);
    throw error;
  }
}

async function signedInAccount(): Promise<User> {
  const session = readCurrentSession();
  const user = session ? await storage.getUserById(session.id) : null;
  if (!user) throw new Error("User not found");
  return user;
}

/** Renames the signed-in administrator after checking the current name and password. */
export async function renameAdministrator(
  newName: string,
  currentName: string,
  currentPassword: string,
): Promise<User> {
  requireDesktop();
  const profile = await signedInAccount();
  if (currentName !== profile.username) throw new Error("Current admin name is incorrect");
  const checked = await storage.validatePassword(currentName, currentPassword);
  if (!checked || checked.id !== profile.id) {
    throw new Error("Current admin name or password is incorrect");
  }
  await requireFreeName(newName, profile.id);
  const updated = await namingWrite(() => storage.updateUser(profile.id, { username: newName }));
  if (!updated) throw new Error("User not found");
  await writeEntry("update", "profile", profile.id, "Changed admin name", updated.username);
  return updated;
}

/** Changes the signed-in user's password after checking the current one. */
export async function changeOwnPassword(currentPassword: string, newPassword: string) {
  requireDesktop();
  const profile = await signedInAccount();
  if (!(await storage.validatePassword(profile.username, currentPassword))) {
    throw new Error("Current password is incorrect");
  }
  await storage.updateUser(profile.id, { password: newPassword });
  await writeEntry("update", "profile", profile.id, "Changed password");
}

/** The account behind `id`, which must be a stored staff account. */
async function staffAccount(id: string): Promise<User> {
  const account = await storage.getUserById(id);
  if (!account) throw new Error("Staff member not found");
  if (account.role !== "staff") throw new Error("Only staff accounts can be changed here.");
  return account;
}

export async function createStaff(username: string, password: string) {
  requireDesktop();
  await requireAdministrator();
  await requireFreeName(username);
  const created = await namingWrite(() =>
    storage.createUser({ username, password, role: "staff" }),
  );
  await writeEntry("create", "staff", created.id, `Added staff account: ${username}`);
  return summaryOf(created);
}

export async function renameStaff(id: string, username: string) {
  requireDesktop();
  await requireAdministrator();
  await staffAccount(id);
  await requireFreeName(username, id);
  return namingWrite(() => storage.updateUser(id, { username }));
}

export async function resetStaffPassword(id: string, newPassword: string) {
  requireDesktop();
  await requireAdministrator();
  await staffAccount(id);
  await storage.updateUser(id, { password: newPassword });
  await writeEntry("update", "staff", id, `Changed password for staff account: ${id}`);
}

export async function deleteStaff(id: string) {
  requireDesktop();
  await requireAdministrator();
  await staffAccount(id);
  await storage.deleteUser(id);
  await writeEntry("delete", "staff", id, `Deleted staff account: ${id}`);
}
