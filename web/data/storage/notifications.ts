// The notification list that staff read, mark and delete.

import { getDatabase } from "../database";
import { generateId } from "../generateId";
import { mapNotificationRow } from "../mappers/people";
import type { Notification, NotificationType } from "../records";
import { buildInsert } from "../statements";

const NOTIFICATION_LIMIT = 100;

export interface NewNotification {
  type: NotificationType;
  title: string;
  message: string;
  entityType?: string | null;
  entityId?: string | null;
  activityLogId?: string | null;
}

export type WrittenNotification = Omit<Notification, "createdAt"> & { createdAt: string };

async function getNotifications(): Promise<Notification[]> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM notifications ORDER BY created_at DESC LIMIT $1", [
    NOTIFICATION_LIMIT,
  ]);
  return rows.map((row) => mapNotificationRow(row) as Notification);
}

async function getUnreadNotifications(): Promise<Notification[]> {
  const db = await getDatabase();
  const rows = await db.select(
    "SELECT * FROM notifications WHERE is_read = 0 ORDER BY created_at DESC",
  );
  return rows.map((row) => mapNotificationRow(row) as Notification);
}

async function getUnreadNotificationCount(): Promise<number> {
  const db = await getDatabase();
  const rows = await db.select("SELECT COUNT(*) AS count FROM notifications WHERE is_read = 0");
  const count = Number(rows[0]?.count);
  return Number.isFinite(count) ? count : 0;
}

async function createNotification(notification: NewNotification): Promise<WrittenNotification> {
  const record: WrittenNotification = {
    id: generateId(),
    type: notification.type,
    title: notification.title,
    message: notification.message,
    entityType: notification.entityType ?? null,
    entityId: notification.entityId ?? null,
    activityLogId: notification.activityLogId ?? null,
    isRead: 0,
    createdAt: new Date().toISOString(),
  };
  const insert = buildInsert("notifications", [
    ["id", record.id],
    ["type", record.type],
    ["title", record.title],
    ["message", record.message],
    ["entity_type", record.entityType],
    ["entity_id", record.entityId],
    ["activity_log_id", record.activityLogId],
    ["is_read", 0],
    ["created_at", record.createdAt],
  ]);
  const db = await getDatabase();
  await db.execute(insert.sql, insert.values);
  return record;
}

async function markNotificationAsRead(id: string): Promise<void> {
  const db = await getDatabase();
  await db.execute("UPDATE notifications SET is_read = 1 WHERE id = $1", [id]);
}

async function markAllNotificationsAsRead(): Promise<void> {
  const db = await getDatabase();
  await db.execute("UPDATE notifications SET is_read = 1 WHERE is_read = 0");
}

async function deleteNotification(id: string): Promise<void> {
  const db = await getDatabase();
  await db.execute("DELETE FROM notifications WHERE id = $1", [id]);
}

async function clearAllNotifications(): Promise<void> {
  const db = await getDatabase();
  await db.execute("DELETE FROM notifications");
}

export const notificationStorage = {
  getNotifications,
  getUnreadNotifications,
  getUnreadNotificationCount,
  createNotification,
  markNotificationAsRead,
  markAllNotificationsAsRead,
  deleteNotification,
  clearAllNotifications,
};
