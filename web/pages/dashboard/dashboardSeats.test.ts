import { describe, expect, it } from "vitest";
import type { Booking, DeviceConfig } from "@/data/records";
import { configuredSeatNumbers, mainList, seatsByCategory, tabList } from "./dashboardSeats";

const config = (category: string, count: number, seats: unknown[] = []): DeviceConfig =>
  ({ id: category, category, count, seats }) as DeviceConfig;

let nextId = 0;
function booking(fields: Partial<Booking>): Booking {
  nextId += 1;
  return {
    id: `b-${nextId}`,
    category: "PC",
    seatNumber: 1,
    status: "running",
    bookingType: ["walk-in"],
    startTime: new Date("2026-12-15T10:00:00+05:30"),
    endTime: new Date("2026-12-15T11:00:00+05:30"),
    ...fields,
  } as Booking;
}

describe("seats of a category", () => {
  it.each<[string, DeviceConfig, number[]]>([
    ["an empty list gives 1 to the count", config("PC", 3), [1, 2, 3]],
    ["names ending in digits", config("PC", 3, ["PC-1", { name: "PC-2" }, "Corner 5"]), [1, 2, 5]],
    [
      "the specifications entry and nameless digits drop out",
      config("VR", 2, ["VR-1", "Lounge", '__specifications__:{"gpu":"x"}']),
      [1],
    ],
    ["a nameless object is named by its position", config("VR", 2, [{}, { name: "" }]), [1, 2]],
    ["count 0", config("Car", 0), []],
  ])("%s", (_name, cfg, seats) => {
    expect(configuredSeatNumbers(cfg)).toEqual(seats);
  });

  it("frees the seats that no running or paused booking holds", () => {
    const bookings = [
      booking({ seatNumber: 1 }),
      booking({ seatNumber: 2, status: "paused" }),
      booking({ seatNumber: 3, status: "upcoming" }),
      booking({ seatNumber: 4, status: "expired" }),
      booking({ seatNumber: 5, category: "PS5" }),
    ];
    const { available, configured } = seatsByCategory(
      [config("PC", 5), config("PS5", 0)],
      bookings,
    );
    expect(available).toEqual([
      { category: "PC", seats: [3, 4, 5] },
      { category: "PS5", seats: [] },
    ]);
    expect(configured[0]?.seats).toEqual([1, 2, 3, 4, 5]);
  });
});

describe("the dashboard's lists", () => {
  const early = new Date("2026-12-15T09:00:00+05:30");
  const late = new Date("2026-12-15T12:00:00+05:30");
  const done = booking({ status: "completed", startTime: late });
  const expired = booking({ status: "expired", startTime: late });
  const runEarly = booking({ status: "running", startTime: early });
  const pausedLate = booking({ status: "paused", startTime: late });
  const waiting = booking({ status: "upcoming", bookingType: ["upcoming"] });
  const startedUpcoming = booking({
    status: "running",
    bookingType: ["upcoming"],
    startTime: early,
  });
  const happy = booking({ status: "upcoming", bookingType: ["upcoming", "happy-hours"] });
  const all = [done, expired, runEarly, pausedLate, waiting, startedUpcoming, happy];

  it("puts running and paused first, then upcoming, completed, expired; later starts first", () => {
    const ids = mainList(all, false).map((b) => b.id);
    expect(ids.slice(0, 4)).toEqual([pausedLate.id, runEarly.id, startedUpcoming.id, waiting.id]);
    expect(ids.slice(-2)).toEqual([done.id, expired.id]);
    expect(mainList(all, true).map((b) => b.id)).not.toContain(done.id);
  });

  it.each<[Parameters<typeof tabList>[1], Booking[]]>([
    ["walk-in", [done, expired, runEarly, pausedLate, startedUpcoming]],
    ["upcoming", [waiting, happy]],
    ["happy-hours", [happy]],
  ])("the %s tab", (tab, expected) => {
    expect(new Set(tabList(all, tab))).toEqual(new Set(expected));
  });
});
