// The signed-in session record kept in browser storage. It holds no secret:
// no password, no token, no expiry; it is the identity under which activity
// entries are written, and every reader uses the same key.

import { AUTH_SESSION_KEY } from "@/data/currentSession";

export const authSessionKey = AUTH_SESSION_KEY;

export type UserRole = "admin" | "staff";

export interface AuthSession {
  id: string;
  username: string;
  role: UserRole;
  onboardingCompleted: number;
  profileImageUrl: string | null;
  twoStepComplete: true;
}

function storage(): Storage | null {
  try {
    return typeof window === "undefined" ? null : window.localStorage;
  } catch {
    return null;
  }
}

function isSessionShape(value: unknown): value is Partial<AuthSession> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** The stored session, or null when none is stored or its text does not parse. */
export function readSession(): AuthSession | null {
  const text = storage()?.getItem(authSessionKey);
  if (!text) return null;
  try {
    const parsed: unknown = JSON.parse(text);
    if (!isSessionShape(parsed)) throw new Error("not a session object");
    return parsed as AuthSession;
  } catch (error) {
    console.error("Could not read the stored session:", error);
    return null;
  }
}

export function writeSession(session: AuthSession): void {
  storage()?.setItem(authSessionKey, JSON.stringify(session));
}

export function clearSession(): void {
  storage()?.removeItem(authSessionKey);
}

export function sessionFromUser(user: {
  id: string;
  username: string;
  role: string;
  onboardingCompleted?: number | null;
  profileImageUrl?: string | null;
}): AuthSession {
  return {
    id: user.id,
    username: user.username,
    role: user.role === "admin" ? "admin" : "staff",
    onboardingCompleted: user.onboardingCompleted ?? 0,
    profileImageUrl: user.profileImageUrl ?? null,
    twoStepComplete: true,
  };
}
