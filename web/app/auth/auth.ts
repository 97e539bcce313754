// Sign-in, sign-out, session restore and the first-run placeholder
// administrator. Everything runs on the page's script thread.

import { browserFallbackAdminPassword } from "./browserFallback";
import { authBackend, type AuthBackend } from "./authBackend";
import {
  clearSession,
  readSession,
  sessionFromUser,
  writeSession,
  type AuthSession,
} from "./session";

export const AUTH_USER_UPDATED_EVENT = "auth-user-updated";
export const INIT_AUTH_TIMEOUT_MS = 10_000;

export const INVALID_CREDENTIALS = "Invalid username or password";
export const DATABASE_NOT_READY = "Database not ready. Please restart the app.";
export const LOGIN_FAILED = "Login failed. Please try again.";

export interface LoginResult {
  success: boolean;
  user?: AuthSession;
  error?: string;
}

export const WEB_ADMIN_SESSION: AuthSession = {
  id: "web-admin",
  username: "admin",
  role: "admin",
  onboardingCompleted: 1,
  profileImageUrl: null,
  twoStepComplete: true,
};

/** Whether the desktop database can be used; always false in a plain browser. */
export async function ensureDatabaseReady(backend: AuthBackend = authBackend): Promise<boolean> {
  if (!backend.isDesktop()) {
    console.info("[Auth] Running in a browser; no database is needed");
    return false;
  }
  try {
    return (await backend.openDatabase()) !== null;
  } catch (error) {
    console.error("[Auth] Database not ready:", error);
    return false;
  }
}

/** Writes the sign-in or sign-out entry (desktop only); a failure never blocks. */
export async function logAuthActivity(
  session: AuthSession,
  action: "login" | "logout",
  backend: AuthBackend = authBackend,
): Promise<void> {
  if (!backend.isDesktop()) return;
  try {
    await backend.createActivityLog({
      userId: session.id,
      username: session.username,
      userRole: session.role,
      action,
      entityType: "authentication",
      entityId: session.id,
      details: action === "login" ? "User logged in" : "User logged out",
    });
  } catch (error) {
    console.warn(`Could not record the ${action} activity entry:`, error);
  }
}

export async function login(
  username: string,
  password: string,
  backend: AuthBackend = authBackend,
  fallbackPassword: string | undefined = browserFallbackAdminPassword,
): Promise<LoginResult> {
  try {
    if (!(await ensureDatabaseReady(backend))) {
      if (backend.isDesktop()) return { success: false, error: DATABASE_NOT_READY };
      if (username === "admin" && fallbackPassword && password === fallbackPassword) {
        writeSession(WEB_ADMIN_SESSION);
        return { success: true, user: WEB_ADMIN_SESSION };
      }
      return { success: false, error: INVALID_CREDENTIALS };
    }
    const user = await backend.validatePassword(username, password);
    if (!user) return { success: false, error: INVALID_CREDENTIALS };
    const session = sessionFromUser(user);
    writeSession(session);
    await logAuthActivity(session, "login", backend);
    return { success: true, user: session };
  } catch (error) {
    console.error("Login error:", error);
    return { success: false, error: LOGIN_FAILED };
  }
}

export async function logout(backend: AuthBackend = authBackend): Promise<true> {
  const session = readSession();
  if (session) await logAuthActivity(session, "logout", backend);
  clearSession();
  return true;
}

/**
 * The stored session. In the desktop host it is kept only while its account
 * exists, and is rewritten with the account's current name and role; when the
 * account is gone or cannot be read the stored session is cleared.
 */
export async function restoreSession(
  backend: AuthBackend = authBackend,
): Promise<AuthSession | null> {
  const stored = readSession();
  if (!stored) return null;
  const session: AuthSession = { ...stored, twoStepComplete: true };
  if (!backend.isDesktop()) return session;
  try {
    if (typeof session.id !== "string" || session.id === "") throw new Error("session without id");
    const user = await backend.getUserById(session.id);
    if (!user) {
      clearSession();
      return null;
    }
    const refreshed: AuthSession = {
      ...session,
      username: user.username,
      role: user.role === "admin" ? "admin" : "staff",
    };
    writeSession(refreshed);
    return refreshed;
  } catch (error) {
    console.error("Could not check the stored session against the users table:", error);
    clearSession();
    return null;
  }
}

/** Renames the stored session's user and tells the root; null without a session. */
export function updateSessionUsername(newUsername: string): AuthSession | null {
  const stored = readSession();
  if (!stored) return null;
  const updated: AuthSession = { ...stored, username: newUsername };
  writeSession(updated);
  window.dispatchEvent(new CustomEvent(AUTH_USER_UPDATED_EVENT, { detail: updated }));
  return updated;
}

/** 24 random bytes as 48 lower-case hexadecimal digits. */
export function generateRandomPassword(): string {
  const bytes = new Uint8Array(24);
  crypto.getRandomValues(bytes);
  return Array.from(bytes, (byte) => byte.toString(16).padStart(2, "0")).join("");
}

async function initialise(backend: AuthBackend): Promise<boolean> {
  console.info("Initializing offline authentication...");
  if (!(await ensureDatabaseReady(backend))) {
    console.error("Failed to initialize database");
    return false;
  }
  const users = await backend.getAllUsers();
  if (users.length === 0) {
    console.info("No users found, creating admin placeholder for first-run setup...");
    // Nobody knows this password; the setup wizard sets the real one.
    await backend.createUser({
      username: "admin",
      password: generateRandomPassword(),
      role: "admin",
    });
    console.info("Admin placeholder created; first-run setup will set the password");
  }
  console.info("Offline authentication initialized successfully");
  return true;
}

/** Opens the database and seeds the placeholder administrator, within 10 s. */
export async function initOfflineAuth(
  backend: AuthBackend = authBackend,
  timeoutMs: number = INIT_AUTH_TIMEOUT_MS,
): Promise<boolean> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeout = new Promise<never>((_, reject) => {
    timer = setTimeout(
      () => reject(new Error("Database initialization timeout after 10 seconds")),
      timeoutMs,
    );
  });
  try {
    return await Promise.race([initialise(backend), timeout]);
  } catch (error) {
    console.error("Failed to initialize authentication:", error);
    return false;
  } finally {
    clearTimeout(timer);
  }
}
