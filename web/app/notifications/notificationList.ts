// Pure rules of the notification centre: which notifications are listed, the
// unread badge text, the icon of a type and the day groups of the list.

export interface NotificationLike {
  id: string;
  type: string;
  title: string;
  message: string;
  isRead: number | boolean;
  createdAt: string | Date;
}

/** Expired-timer notices are noise for the counter staff and are never listed nor counted. */
export function isListedNotification(
  notification: Pick<NotificationLike, "title" | "message">,
): boolean {
  const title = String(notification.title ?? "").toLowerCase();
  const message = String(notification.message ?? "").toLowerCase();
  return !title.includes("session timer expired") && !message.includes("timer expired");
}

export function listedNotifications<T extends NotificationLike>(
  list: readonly T[] | null | undefined,
): T[] {
  return (list ?? []).filter(isListedNotification);
}

export function isUnread(notification: Pick<NotificationLike, "isRead">): boolean {
  return !notification.isRead;
}

/** The bell's badge: nothing at 0, the count up to 9, "9+" above. */
export function unreadBadgeText(unreadCount: number): string | null {
  if (unreadCount <= 0) return null;
  return unreadCount > 9 ? "9+" : String(unreadCount);
}

const TYPE_ICONS: Record<string, string> = {
  booking: "📅",
  payment: "💰",
  inventory: "📦",
  activity: "📝",
  expense: "💳",
  alert: "⚠️",
};

export function notificationIcon(type: string): string {
  return TYPE_ICONS[type] ?? "🔔";
}

export type DayGroup = "Today" | "Yesterday" | "Older";

function localDayStart(time: Date): number {
  return new Date(time.getFullYear(), time.getMonth(), time.getDate()).getTime();
}

/** The day group of a creation time, in the computer's time zone. */
export function dayGroupOf(createdAt: string | Date, now: Date): DayGroup {
  const created = new Date(createdAt);
  const today = localDayStart(now);
  const day = localDayStart(created);
  if (day === today) return "Today";
  const yesterday = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 1).getTime();
  if (day === yesterday) return "Yesterday";
  return "Older";
}

/** Groups in the order in which they first occur in the list. */
export function groupByDay<T extends NotificationLike>(
  list: readonly T[],
  now: Date,
): Array<{ label: DayGroup; items: T[] }> {
  const groups = new Map<DayGroup, T[]>();
  for (const item of list) {
    const label = dayGroupOf(item.createdAt, now);
    const items = groups.get(label);
    if (items) items.push(item);
    else groups.set(label, [item]);
  }
  return [...groups].map(([label, items]) => ({ label, items }));
}
