// The signed-in session as the data layer sees it: read from browser storage
// under the one fixed key that sign-in writes. The request layer and the
// activity logger use it to know who made a change. Page script thread only.

export const AUTH_SESSION_KEY = "korvinel-gaming:auth-session";

export type SessionRole = "admin" | "staff";

/** The fields the data layer relies on; the stored record may hold more. */
export interface CurrentSession {
  id: string;
  username: string;
  role: SessionRole;
}

function browserStorage(): Storage | null {
  try {
    return typeof localStorage === "undefined" ? null : localStorage;
  } catch {
    return null;
  }
}

/**
 * The stored session when it is present and well formed (a text id and user
 * name and a known role), otherwise null. Never throws.
 */
export function readCurrentSession(): CurrentSession | null {
  let text: string | null | undefined;
  try {
    text = browserStorage()?.getItem(AUTH_SESSION_KEY);
  } catch {
    return null;
  }
  if (!text) return null;
  try {
    const parsed: unknown = JSON.parse(text);
    if (typeof parsed !== "object" || parsed === null) return null;
    const record = parsed as Record<string, unknown>;
    const { id, username, role } = record;
    if (typeof id !== "string" || id === "" || typeof username !== "string") return null;
    if (role !== "admin" && role !== "staff") return null;
    return { id, username, role };
  } catch {
    return null;
  }
}
