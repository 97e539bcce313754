// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { queryKeys } from "@/data/queryKeys";
import type { Booking } from "@/data/records";
import { VIEW_MODE_KEY } from "@/pages/bookings/bookingViewMode";

const hour = 3_600_000;
const booking = (id: string, seatNumber: number, fields: Partial<Booking> = {}) =>
  ({
    id,
    bookingCode: `BK-${id}`,
    groupId: null,
    groupCode: null,
    category: "PC",
    seatNumber,
    seatName: `PC-${seatNumber}`,
    customerName: `Customer ${id}`,
    whatsappNumber: null,
    startTime: new Date(Date.now() - hour),
    endTime: new Date(Date.now() + hour),
    price: "100",
    status: "running",
    bookingType: ["walk-in"],
    personCount: 1,
    foodOrders: [],
    ...fields,
  }) as Booking;
const group = { groupId: "GRP-A1", groupCode: "GRP-A1" };
const BOOKINGS = [booking("b1", 1), booking("b2", 2, group), booking("b3", 3, group)];
const CONFIGS = [{ id: "pc", category: "PC", count: 4, seats: [] }];

// Every storage operation the warm-up calls; the two lists answer the
// bookings and the category above, anything else nothing.
const calls = vi.hoisted(() => [] as string[]);
vi.mock("@/data/storage", () => ({
  storage: new Proxy(
    {},
    {
      get: (_target, name: string) => () => {
        calls.push(name);
        if (name === "getAllBookings") return Promise.resolve(BOOKINGS);
        if (name === "getAllDeviceConfigs") return Promise.resolve(CONFIGS);
        return Promise.resolve([]);
      },
    },
  ),
  preloadStorage: () => Promise.resolve(),
}));

// A fresh module each time: whether the page has been drawn is kept in it.
async function warmUpModule() {
  vi.resetModules();
  const warm = await import("./warmUpDashboard");
  const { queryClient } = await import("@/data/queryClient");
  return { ...warm, queryClient };
}

/** What the warm-up added to the document and took away again, as text. */
function watchBody() {
  const added: string[] = [];
  const observer = new MutationObserver((records) => {
    for (const record of records) {
      record.addedNodes.forEach((node) => added.push(node.textContent ?? ""));
    }
  });
  observer.observe(document.body, { childList: true, subtree: true });
  return {
    added: () => {
      added.push(
        ...observer.takeRecords().flatMap((r) => [...r.addedNodes].map((n) => n.textContent ?? "")),
      );
      observer.disconnect();
      return added.join(" ");
    },
  };
}

beforeEach(() => {
  calls.length = 0;
  localStorage.clear();
  document.body.innerHTML = "<main></main>";
  window.matchMedia = vi.fn().mockReturnValue({ matches: false }) as never;
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

describe("warmUpDashboard", () => {
  it("draws the board with the lists it read off screen and leaves nothing behind", async () => {
    const { warmUpDashboard } = await warmUpModule();
    const before = document.body.innerHTML;
    const body = watchBody();
    warmUpDashboard();
    await vi.advanceTimersByTimeAsync(100);
    const drawn = body.added();
    expect(drawn).toContain("Seat Management");
    expect(drawn).toContain("Customer b1");
    expect(drawn).toContain("Group: GRP-A1");
    expect(drawn).toContain("Running");
    // No element or stored layout is left, and nothing goes on ticking (the
    // countdowns' second tick would keep the timers from running out).
    expect(document.body.innerHTML).toBe(before);
    expect(localStorage.getItem(VIEW_MODE_KEY)).toBeNull();
    await vi.runAllTimersAsync();
    expect(vi.getTimerCount()).toBe(0);
  });

  it("only reads, and only the page's two lists, which the page then finds in the cache", async () => {
    const { warmUpDashboard, queryClient } = await warmUpModule();
    warmUpDashboard();
    await vi.advanceTimersByTimeAsync(100);
    expect(calls.sort()).toEqual(["getAllBookings", "getAllDeviceConfigs"]);
    expect(queryClient.getQueryData(queryKeys.bookings)).toEqual(BOOKINGS);
    expect(queryClient.getQueryData(queryKeys.deviceConfigs)).toEqual(CONFIGS);
  });

  it("reads and draws nothing once the page has drawn itself", async () => {
    const { warmUpDashboard, noteDashboardDrawn } = await warmUpModule();
    noteDashboardDrawn();
    const body = watchBody();
    warmUpDashboard();
    await vi.runAllTimersAsync();
    expect(body.added()).toBe("");
    expect(calls).toEqual([]);
  });

  it("draws nothing when the page draws itself while the lists are read", async () => {
    const { warmUpDashboard, noteDashboardDrawn } = await warmUpModule();
    const body = watchBody();
    warmUpDashboard();
    noteDashboardDrawn();
    await vi.runAllTimersAsync();
    expect(body.added()).toBe("");
  });
});
