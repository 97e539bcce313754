import { beforeEach, describe, expect, it } from "vitest";

import { withDriverDatabase } from "../testing/driverDatabase";
import { notificationStorage } from "./notifications";

const db = withDriverDatabase();

beforeEach(async () => {
  await db.clear("notifications");
});

describe("notifications", () => {
  it("creates, counts, marks and deletes", async () => {
    const a = await notificationStorage.createNotification({
      type: "alert",
      title: "Low stock",
      message: "Tea",
    });
    const b = await notificationStorage.createNotification({
      type: "booking",
      title: "New",
      message: "PC-1",
      entityType: "booking",
      entityId: "b1",
    });
    expect(a).toMatchObject({ isRead: 0, entityType: null, entityId: null, activityLogId: null });
    expect(await notificationStorage.getUnreadNotificationCount()).toBe(2);

    await notificationStorage.markNotificationAsRead(a.id);
    expect((await notificationStorage.getUnreadNotifications()).map((n) => n.id)).toEqual([b.id]);
    expect(await notificationStorage.getUnreadNotificationCount()).toBe(1);

    await notificationStorage.markAllNotificationsAsRead();
    expect(await notificationStorage.getUnreadNotificationCount()).toBe(0);

    await notificationStorage.deleteNotification(a.id);
    expect((await notificationStorage.getNotifications()).map((n) => n.id)).toEqual([b.id]);
    await notificationStorage.clearAllNotifications();
    expect(await notificationStorage.getNotifications()).toEqual([]);
  });

  it("lists at most the newest 100, but every unread one", async () => {
    await db.execute(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 130) " +
        "INSERT INTO notifications (id, type, title, message, is_read, created_at) " +
        "SELECT 'n-' || i, 'alert', 't', 'm', 0, " +
        "strftime('%Y-%m-%dT%H:%M:%fZ', '2030-01-01', '+' || i || ' minutes') FROM n",
    );
    const listed = await notificationStorage.getNotifications();
    expect(listed).toHaveLength(100);
    expect(listed[0]?.id).toBe("n-130");
    expect(await notificationStorage.getUnreadNotifications()).toHaveLength(130);
    expect(await notificationStorage.getUnreadNotificationCount()).toBe(130);
  });
});
