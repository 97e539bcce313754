// Activity entries written by the booking and device-settings helpers. An
// entry identical to one written less than 1.5 s earlier in this browsing
// session is dropped; the guard lives in session storage. Never fails: an
// activity problem must not turn a finished write into an error.
// Page script thread only.

import { readCurrentSession } from "@/data/currentSession";
import { isDesktopShell } from "@/data/desktopShell";
import type { ActivityAction } from "@/data/records";
import { storage } from "@/data/storage";

export const REPEAT_GUARD_PREFIX = "activity_log_dedupe:";
export const REPEAT_GUARD_MS = 1500;

export function repeatGuardKey(
  userId: string,
  action: string,
  entityType: string,
  entityId: string | null | undefined,
  details: string,
): string {
  return `${REPEAT_GUARD_PREFIX}${[userId, action, entityType, entityId ?? "", details].join("|")}`;
}

export async function logActivity(
  action: ActivityAction,
  entityType: string,
  entityId: string | null | undefined,
  details: string,
): Promise<void> {
  if (typeof window === "undefined" || !isDesktopShell()) return;
  try {
    const session = readCurrentSession();
    if (!session) return;
    const key = repeatGuardKey(session.id, action, entityType, entityId, details);
    const now = Date.now();
    const last = Number(window.sessionStorage.getItem(key));
    if (Number.isFinite(last) && last > 0 && now - last < REPEAT_GUARD_MS) return;
    // Stored before the write, so a failed write still holds back an identical retry.
    window.sessionStorage.setItem(key, String(now));
    await storage.createActivityLog({
      userId: session.id,
      username: session.username,
      userRole: session.role,
      action,
      entityType,
      entityId: entityId ?? null,
      details,
    });
  } catch (error) {
    console.warn("Could not write activity log:", error);
  }
}
