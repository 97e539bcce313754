import { createContext, useContext, useMemo, type ReactNode } from "react";
import type { AuthSession } from "./session";

export interface AuthState {
  user: AuthSession | null;
  isAdmin: boolean;
  isStaff: boolean;
  /** Every signed-in user may make changes. */
  canMakeChanges: boolean;
  /** The user's onboarding flag; a session without one counts as onboarded. */
  onboardingCompleted: boolean;
}

const AuthContext = createContext<AuthState | null>(null);

export function authStateOf(user: AuthSession | null): AuthState {
  const flag = user?.onboardingCompleted;
  return {
    user,
    isAdmin: user?.role === "admin",
    isStaff: user?.role === "staff",
    canMakeChanges: user !== null,
    onboardingCompleted: flag === undefined || flag === null ? true : Boolean(flag),
  };
}

export function AuthProvider({
  user,
  children,
}: {
  user: AuthSession | null;
  children: ReactNode;
}) {
  const value = useMemo(() => authStateOf(user), [user]);
  return <AuthContext.Provider value={value}>{children}</AuthContext.Provider>;
}

export function useAuth(): AuthState {
  const value = useContext(AuthContext);
  if (!value) throw new Error("useAuth must be used within an AuthProvider");
  return value;
}
