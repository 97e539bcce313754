import type { SqlRow } from "../database";
import type {
  ActivityAction,
  ActivityEntityType,
  ActivityLog,
  Notification,
  NotificationType,
  User,
  UserRole,
  UserWithPasswordHash,
} from "../records";
import { isRow, numberOr, text, textOrNull, toDateOrNow, toDateOrNull } from "./decode";

export function mapActivityLogRow(row: SqlRow | null | undefined): ActivityLog | null {
  if (!isRow(row)) return null;
  return {
    id: text(row, "id"),
    userId: text(row, "user_id"),
    username: text(row, "username"),
    userRole: text(row, "user_role") as UserRole,
    action: text(row, "action") as ActivityAction,
    entityType: textOrNull(row, "entity_type") as ActivityEntityType | null,
    entityId: textOrNull(row, "entity_id"),
    details: textOrNull(row, "details"),
    createdAt: toDateOrNow(row.created_at),
  };
}

export function mapNotificationRow(row: SqlRow | null | undefined): Notification | null {
  if (!isRow(row)) return null;
  return {
    id: text(row, "id"),
    type: text(row, "type") as NotificationType,
    title: text(row, "title"),
    message: text(row, "message"),
    entityType: textOrNull(row, "entity_type"),
    entityId: textOrNull(row, "entity_id"),
    activityLogId: textOrNull(row, "activity_log_id"),
    isRead: numberOr(row, "is_read", 0),
    createdAt: toDateOrNow(row.created_at),
  };
}

/** Never carries the password hash, even when the row holds it. */
export function mapUserRow(row: SqlRow | null | undefined): User | null {
  if (!isRow(row)) return null;
  return {
    id: text(row, "id"),
    username: text(row, "username"),
    role: text(row, "role") as UserRole,
    onboardingCompleted: numberOr(row, "onboarding_completed", 0),
    profileImageUrl: textOrNull(row, "profile_image_url"),
    createdAt: toDateOrNow(row.created_at),
    updatedAt: toDateOrNull(row.updated_at),
  };
}

/** For the password checks only. */
export function mapUserWithPasswordHashRow(
  row: SqlRow | null | undefined,
): UserWithPasswordHash | null {
  const user = mapUserRow(row);
  if (!user || !row) return null;
  return { ...user, passwordHash: textOrNull(row, "password_hash") };
}
