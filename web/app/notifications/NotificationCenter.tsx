import { useQuery, useQueryClient } from "@tanstack/react-query";
import { formatDistanceToNow } from "date-fns";
import { Bell, Check, CheckCheck, Trash2 } from "lucide-react";
import { useState } from "react";
import { apiRequest } from "@/data/apiRequest";
import { queryKeys } from "@/data/queryKeys";
import { Badge } from "@/ui/badge";
import { Button } from "@/ui/button";
import { Sheet, SheetContent, SheetHeader, SheetTitle } from "@/ui/sheet";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "@/ui/tabs";
import {
  groupByDay,
  isUnread,
  listedNotifications,
  notificationIcon,
  unreadBadgeText,
  type NotificationLike,
} from "./notificationList";
import { ScrollArea } from "@/ui/scroll-area";

export const NOTIFICATION_REFRESH_MS = 10_000;

function timeAgo(createdAt: string | Date): string {
  const created = new Date(createdAt);
  if (Number.isNaN(created.getTime())) return "";
  return formatDistanceToNow(created, { addSuffix: true });
}

function NotificationRow({
  notification,
  onMarkRead,
  onDelete,
}: {
  notification: NotificationLike;
  onMarkRead: (id: string) => void;
  onDelete: (id: string) => void;
}) {
  const unread = isUnread(notification);
  return (
    <div
      data-testid={`notification-${notification.id}`}
      className={
        "flex gap-3 rounded-lg border p-3 " +
        (unread ? "border-primary/20 bg-primary/5" : "bg-card hover:bg-accent")
      }
    >
      <span className="text-xl" aria-hidden="true">
        {notificationIcon(notification.type)}
      </span>
      <div className="min-w-0 flex-1">
        <div className="flex items-center gap-2 text-sm font-medium">
          <span className="truncate">{notification.title}</span>
          {unread && <span className="h-2 w-2 shrink-0 rounded-full bg-primary" />}
        </div>
        <p className="text-sm text-muted-foreground">{notification.message}</p>
        <p className="mt-1 text-xs text-muted-foreground">{timeAgo(notification.createdAt)}</p>
      </div>
      <div className="flex shrink-0 items-start gap-1">
        {unread && (
          <Button
            variant="ghost"
            size="icon"
            className="h-7 w-7"
            aria-label="Mark as read"
            data-testid={`button-mark-read-${notification.id}`}
            onClick={() => onMarkRead(notification.id)}
          >
            <Check />
          </Button>
        )}
        <Button
          variant="ghost"
          size="icon"
          className="h-7 w-7"
          aria-label="Delete notification"
          data-testid={`button-delete-${notification.id}`}
          onClick={() => onDelete(notification.id)}
        >
          <Trash2 />
        </Button>
      </div>
    </div>
  );
}

function NotificationList({
  items,
  emptyText,
  onMarkRead,
  onDelete,
}: {
  items: NotificationLike[];
  emptyText: string;
  onMarkRead: (id: string) => void;
  onDelete: (id: string) => void;
}) {
  if (items.length === 0) {
    return (
      <div className="flex flex-col items-center gap-2 py-12 text-muted-foreground">
        <Bell className="h-10 w-10 opacity-30" />
        <p className="text-sm">{emptyText}</p>
      </div>
    );
  }
  return (
    <ScrollArea className="h-[calc(100vh-140px)] px-4 pb-4">
      {groupByDay(items, new Date()).map((group) => (
        <div key={group.label} className="mt-3 space-y-2">
          <p className="text-xs text-muted-foreground">{group.label}</p>
          {group.items.map((item) => (
            <NotificationRow
              key={item.id}
              notification={item}
              onMarkRead={onMarkRead}
              onDelete={onDelete}
            />
          ))}
        </div>
      ))}
    </ScrollArea>
  );
}

/** The header's bell and the side sheet behind it. */
export function NotificationCenter() {
  const [open, setOpen] = useState(false);
  const client = useQueryClient();
  const { data } = useQuery<unknown>({
    queryKey: queryKeys.notifications,
    refetchInterval: NOTIFICATION_REFRESH_MS,
  });
  const listed = listedNotifications(Array.isArray(data) ? (data as NotificationLike[]) : []);
  const unread = listed.filter(isUnread);
  const badge = unreadBadgeText(unread.length);

  const send = (method: "POST" | "PATCH" | "DELETE", path: string) => {
    apiRequest(method, path)
      // Its own key, not web/data/staleAfterWrite.ts: the shell loads with the
      // sign-in page, and that module (every page's writes) loads with the pages.
      .then(() => client.invalidateQueries({ queryKey: queryKeys.notifications }))
      .catch((error: unknown) => console.warn("Notification request failed:", error));
  };
  const markRead = (id: string) => send("PATCH", `/api/notifications/${id}/read`);
  const remove = (id: string) => send("DELETE", `/api/notifications/${id}`);

  return (
    <>
      <Button
        variant="ghost"
        size="icon"
        className="relative"
        aria-label="Notifications"
        data-testid="button-notifications"
        onClick={() => setOpen(true)}
      >
        <Bell />
        {badge && (
          <Badge
            variant="destructive"
            data-testid="badge-unread-count"
            className="absolute -right-1 -top-1 flex h-5 w-5 items-center justify-center rounded-full p-0 text-[10px]"
          >
            {badge}
          </Badge>
        )}
      </Button>
      <Sheet open={open} onOpenChange={setOpen}>
        <SheetContent side="right" className="w-full p-0 sm:max-w-md">
          <SheetHeader className="flex-row items-center justify-between space-y-0 border-b p-4">
            <SheetTitle>Notifications</SheetTitle>
            {unread.length > 0 && (
              <Button
                variant="ghost"
                size="sm"
                data-testid="button-mark-all-read"
                onClick={() => send("POST", "/api/notifications/mark-all-read")}
              >
                <CheckCheck />
                Mark all as read
              </Button>
            )}
          </SheetHeader>
          <Tabs defaultValue="all" className="w-full">
            <TabsList className="mx-4 mt-3">
              <TabsTrigger value="all" data-testid="tab-all-notifications">
                All notifications
                {listed.length > 0 && (
                  <Badge variant="secondary" className="ml-2">
                    {listed.length}
                  </Badge>
                )}
              </TabsTrigger>
              <TabsTrigger value="unread" data-testid="tab-unread-notifications">
                Unread
              </TabsTrigger>
            </TabsList>
            <TabsContent value="all">
              <NotificationList
                items={listed}
                emptyText="No notifications yet"
                onMarkRead={markRead}
                onDelete={remove}
              />
            </TabsContent>
            <TabsContent value="unread">
              <NotificationList
                items={unread}
                emptyText="No unread notifications"
                onMarkRead={markRead}
                onDelete={remove}
              />
            </TabsContent>
          </Tabs>
        </SheetContent>
      </Sheet>
    </>
  );
}
