import { describe, expect, it } from "vitest";
import {
  dayGroupOf,
  groupByDay,
  isListedNotification,
  listedNotifications,
  notificationIcon,
  unreadBadgeText,
} from "./notificationList";

const note = (
  id: string,
  fields: Partial<{ title: string; message: string; isRead: number; createdAt: string }> = {},
) => ({
  id,
  type: "booking",
  title: "New booking",
  message: "PC-1 booked",
  isRead: 0,
  createdAt: new Date().toISOString(),
  ...fields,
});

describe("notification filter", () => {
  it.each([
    [{ title: "Session Timer Expired" }, false],
    [{ title: "PC-3: SESSION TIMER EXPIRED for Ravi" }, false],
    [{ message: "The Timer Expired on PS5-1" }, false],
    [{ title: "Timer expired" }, true],
    [{ message: "session ended" }, true],
    [{}, true],
  ])("%o listed: %s", (fields, listed) => {
    expect(isListedNotification(note("n", fields))).toBe(listed);
  });

  it("counts only listed unread notifications for the badge", () => {
    const list = [
      ...Array.from({ length: 10 }, (_, i) => note(`u${i}`)),
      note("read", { isRead: 1 }),
      note("hidden", { title: "Session timer expired" }),
    ];
    const unread = listedNotifications(list).filter((n) => !n.isRead);
    expect(unread).toHaveLength(10);
    expect(unreadBadgeText(unread.length)).toBe("9+");
    expect(listedNotifications(null)).toEqual([]);
  });

  it.each([
    [0, null],
    [1, "1"],
    [9, "9"],
    [10, "9+"],
  ])("badge for %i unread is %s", (count, text) => {
    expect(unreadBadgeText(count)).toBe(text);
  });

  it("falls back to a bell for unknown types", () => {
    expect(notificationIcon("payment")).toBe("💰");
    expect(notificationIcon("something-else")).toBe("🔔");
  });
});

describe("day groups, in the computer's zone", () => {
  const now = new Date(2026, 11, 15, 0, 5); // 00:05 local time
  it.each([
    [new Date(2026, 11, 15, 0, 0), "Today"],
    [new Date(2026, 11, 14, 23, 59), "Yesterday"],
    [new Date(2026, 11, 14, 0, 0), "Yesterday"],
    [new Date(2026, 11, 13, 23, 59), "Older"],
  ])("%s is %s", (created, label) => {
    expect(dayGroupOf(created.toISOString(), now)).toBe(label);
  });

  it("keeps groups in order of first occurrence", () => {
    const list = [
      note("a", { createdAt: new Date(2026, 11, 14, 12).toISOString() }),
      note("b", { createdAt: new Date(2026, 11, 15, 0, 1).toISOString() }),
      note("c", { createdAt: new Date(2026, 11, 14, 8).toISOString() }),
    ];
    expect(groupByDay(list, now).map((g) => [g.label, g.items.map((i) => i.id)])).toEqual([
      ["Yesterday", ["a", "c"]],
      ["Today", ["b"]],
    ]);
  });

  it("crosses a month boundary", () => {
    expect(dayGroupOf(new Date(2026, 10, 30, 22).toISOString(), new Date(2026, 11, 1, 9))).toBe(
      "Yesterday",
    );
  });
});
