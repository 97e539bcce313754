// Accounts. The bcrypt hash leaves this file only through getUserByUsername,
// for the password checks; every other read takes the non-secret columns.

import { runAllOrNothing, type Statement } from "../allOrNothing";
import { getDatabase, rowsAffectedOf } from "../database";
import { assertKnownFields, buildSetClause, patchKeys, USER_FIELDS } from "../fieldColumns";
import { generateId } from "../generateId";
import { mapUserRow, mapUserWithPasswordHashRow } from "../mappers/people";
import type { User, UserRole, UserWithPasswordHash } from "../records";
import { toSqlFlag } from "../sqlValue";
import { buildInsert } from "../statements";

export const PASSWORD_HASH_COST = 10;

export const PASSWORD_MESSAGE = "A password must be a non-empty text.";

export const LAST_ADMIN_ROLE_MESSAGE = "The last administrator cannot be given another role.";

export const LAST_ADMIN_DELETE_MESSAGE = "The last administrator account cannot be deleted.";

export const SETUP_DONE_MESSAGE =
  "First-run setup is finished; an administrator cannot be marked as not set up.";

/**
 * Compared against when the user name does not exist, so a wrong name takes
 * as long as a wrong password. The hash of a random text nobody knows.
 */
const DUMMY_PASSWORD_HASH = "$2b$10$txqU2ASGuqXJ5Ne24Netsebl7ObcgqnF7qpJ8EOwwdq79pjETxbL2";

const USER_COLUMNS =
  "id, username, role, onboarding_completed, profile_image_url, created_at, updated_at";

export interface NewUser {
  username: string;
  password: string;
  role: UserRole;
}

export interface UserPatch {
  username?: string;
  password?: string;
  role?: UserRole;
  onboardingCompleted?: boolean | number;
  profileImageUrl?: string | null;
}

export type CreatedUser = Omit<User, "createdAt" | "updatedAt"> & {
  createdAt: string;
  updatedAt: string;
};

type Hasher = {
  hash(text: string, cost: number): Promise<string>;
  compare(text: string, hash: string): Promise<boolean>;
};

let hasher: Promise<Hasher> | null = null;

/** The bcrypt implementation, loaded on the first password operation (its own chunk). */
function loadHasher(): Promise<Hasher> {
  if (!hasher) {
    hasher = import("bcryptjs").then(
      (module) => module.default,
      (error: unknown) => {
        hasher = null;
        throw error;
      },
    );
  }
  return hasher;
}

async function hashPassword(password: string): Promise<string> {
  return (await loadHasher()).hash(password, PASSWORD_HASH_COST);
}

async function getAllUsers(): Promise<User[]> {
  const db = await getDatabase();
  const rows = await db.select(`SELECT ${USER_COLUMNS} FROM users`);
  return rows.map((row) => mapUserRow(row) as User);
}

async function getAllStaff(): Promise<User[]> {
  const db = await getDatabase();
  const rows = await db.select(
    `SELECT ${USER_COLUMNS} FROM users WHERE role = $1 ORDER BY created_at ASC`,
    ["staff"],
  );
  return rows.map((row) => mapUserRow(row) as User);
}

async function getUserById(id: string): Promise<User | null> {
  const db = await getDatabase();
  const rows = await db.select(`SELECT ${USER_COLUMNS} FROM users WHERE id = $1`, [id]);
  return mapUserRow(rows[0]);
}

/** For the password checks only: the account widened by its hash. Exact, case-sensitive name. */
async function getUserByUsername(username: string): Promise<UserWithPasswordHash | null> {
  const db = await getDatabase();
  const rows = await db.select(
    `SELECT ${USER_COLUMNS}, password_hash FROM users WHERE username = $1`,
    [username],
  );
  return mapUserWithPasswordHashRow(rows[0]);
}

/** The account (without its hash) when the password matches; otherwise null. */
async function validatePassword(username: string, password: string): Promise<User | null> {
  const account = await getUserByUsername(username);
  const bcrypt = await loadHasher();
  if (!account || !account.passwordHash) {
    await bcrypt.compare(password, DUMMY_PASSWORD_HASH);
    return null;
  }
  if (!(await bcrypt.compare(password, account.passwordHash))) return null;
  const { passwordHash: _hash, ...user } = account;
  return user;
}

async function createUser(user: NewUser): Promise<CreatedUser> {
  const now = new Date().toISOString();
  const record: CreatedUser = {
    id: generateId(),
    username: user.username,
    role: user.role,
    onboardingCompleted: 0,
    profileImageUrl: null,
    createdAt: now,
    updatedAt: now,
  };
  const insert = buildInsert("users", [
    ["id", record.id],
    ["username", record.username],
    ["password_hash", await hashPassword(user.password)],
    ["role", record.role],
    ["onboarding_completed", 0],
    ["created_at", now],
    ["updated_at", now],
  ]);
  const db = await getDatabase();
  await db.execute(insert.sql, insert.values);
  return record;
}

/**
 * The condition under which a write may remove or demote the account it
 * names: it is no administrator, or another administrator remains. Part of
 * the write's own statement, so two administrators stepping down at once
 * cannot both pass it.
 */
const ANOTHER_ADMINISTRATOR_REMAINS =
  "(role <> 'admin' OR (SELECT COUNT(*) FROM users WHERE role = 'admin') > 1)";

/** Some administrator has finished first-run setup. */
const SETUP_DONE = "EXISTS (SELECT 1 FROM users WHERE role = 'admin' AND onboarding_completed = 1)";

/**
 * The condition the patch's write must meet, and the refusal when it does
 * not. Once setup is done, no administrator's flag may go back to 0: the
 * next start would show the setup wizard, which sets the administrator's
 * name and password to whatever is typed at the counter. At most one rule
 * applies, as the account ends up an administrator or not.
 */
function patchGuard(patch: UserPatch): { sql: string; refusal: string } | null {
  if (patch.role !== undefined && patch.role !== "admin") {
    return { sql: ANOTHER_ADMINISTRATOR_REMAINS, refusal: LAST_ADMIN_ROLE_MESSAGE };
  }
  if (patch.onboardingCompleted === undefined || toSqlFlag(patch.onboardingCompleted) === 1) {
    return null;
  }
  const noAdministrator = patch.role === undefined ? "role <> 'admin' OR " : "";
  return { sql: `(${noAdministrator}NOT ${SETUP_DONE})`, refusal: SETUP_DONE_MESSAGE };
}

async function updateUser(id: string, patch?: UserPatch | null): Promise<User | null> {
  assertKnownFields("users", USER_FIELDS, patch);
  if (!patch || patchKeys(patch).length === 0) return getUserById(id);
  const encoded: Record<string, unknown> = { ...patch };
  if (patch.password !== undefined) {
    // Anything else would be stored as it stands in place of a hash.
    const password: unknown = patch.password;
    if (typeof password !== "string" || password === "") throw new Error(PASSWORD_MESSAGE);
    encoded.password = await hashPassword(password);
  }
  const set = buildSetClause("users", USER_FIELDS, encoded, 2);
  const guard = patchGuard(patch);
  const update: Statement = {
    sql:
      `UPDATE users SET updated_at = $1, ${set.sql} WHERE id = $${set.nextIndex}` +
      (guard ? ` AND ${guard.sql}` : ""),
    values: [new Date().toISOString(), ...set.values, id],
  };
  const db = await getDatabase();
  // An administrator who steps down hands first-run setup over like one who
  // leaves; when the step down is refused there is nobody to hand it to.
  const demoted = patch.role !== undefined && patch.role !== "admin";
  const changed = demoted
    ? await runAllOrNothing(db, [handOverSetup(id), update])
    : rowsAffectedOf(await db.execute(update.sql, update.values));
  const account = await getUserById(id);
  if (guard && changed === 0 && account) throw new Error(guard.refusal);
  return account;
}

/**
 * Once an administrator has finished first-run setup it stays finished: when
 * that administrator leaves or takes another role, the administrators who
 * remain take it over in the same write, so the venue never looks unset-up
 * (the setup wizard would let anyone at the counter choose a new
 * administrator password). Run before the change to `id`.
 */
function handOverSetup(id: string): Statement {
  return {
    sql:
      "UPDATE users SET onboarding_completed = 1 WHERE role = 'admin' AND id <> $1 AND EXISTS " +
      "(SELECT 1 FROM users WHERE id = $1 AND role = 'admin' AND onboarding_completed = 1)",
    values: [id],
  };
}

/**
 * The account's activity entries stay; first-run setup stays finished. The
 * last administrator stays: refused, nothing is handed over either, as only
 * the other administrators would take it.
 */
async function deleteUser(id: string): Promise<void> {
  const db = await getDatabase();
  const changed = await runAllOrNothing(db, [
    handOverSetup(id),
    { sql: `DELETE FROM users WHERE id = $1 AND ${ANOTHER_ADMINISTRATOR_REMAINS}`, values: [id] },
  ]);
  if (changed === 0 && (await getUserById(id))) throw new Error(LAST_ADMIN_DELETE_MESSAGE);
}

export const userStorage = {
  getAllUsers,
  getAllStaff,
  getUserById,
  getUserByUsername,
  validatePassword,
  createUser,
  updateUser,
  deleteUser,
};
