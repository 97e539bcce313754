import { describe, expect, it } from "vitest";
import type { Booking } from "@/data/records";
import {
  bookingEntries,
  entryToggleIds,
  entryTotal,
  pausableIds,
  searchBookings,
} from "./bookingListEntries";

const at = (hhmm: string) => new Date(`2026-12-15T${hhmm}:00+05:30`);

function booking(id: string, fields: Partial<Booking> = {}): Booking {
  return {
    id,
    groupId: null,
    seatName: `PC-${id}`,
    customerName: "Asha",
    whatsappNumber: null,
    status: "running",
    startTime: at("10:00"),
    price: "100",
    foodOrders: [],
    ...fields,
  } as Booking;
}

describe("search", () => {
  const list = [
    booking("1", { groupId: "G", customerName: "Ravi", whatsappNumber: "9876500001" }),
    booking("2", { customerName: "Meera", whatsappNumber: "9000000000" }),
    booking("3", { groupId: "G", customerName: "Ravi", whatsappNumber: "9876500002" }),
    booking("4", { seatName: "PS5-1", customerName: "Kabir" }),
  ];
  const ids = (text: string) => searchBookings(list, text).map((b) => b.id);

  it.each([
    ["", ["1", "2", "3", "4"]],
    ["   ", ["1", "2", "3", "4"]],
    ["  MEE ", ["2"]],
    ["ps5", ["4"]],
    ["500002", ["1", "3"]],
    ["nobody", []],
  ])("%j keeps %j, a group always whole", (text, expected) => {
    expect(ids(text)).toEqual(expected);
  });
});

describe("entries", () => {
  it("gathers groups at first appearance and sorts by the latest-starting booking", () => {
    const list = [
      booking("a", { status: "completed", startTime: at("12:00") }),
      booking("g1", { groupId: "G", status: "expired", startTime: at("09:00") }),
      booking("b", { status: "upcoming", startTime: at("13:00") }),
      booking("g2", { groupId: "G", status: "Running" as never, startTime: at("09:30") }),
      booking("c", { status: "paused", startTime: at("08:00") }),
      booking("d", { status: "weird" as never, startTime: at("14:00") }),
    ];
    const entries = bookingEntries(list);
    expect(entries.map((e) => [e.key, e.bookings.map((b) => b.id)])).toEqual([
      ["G", ["g1", "g2"]],
      ["c", ["c"]],
      ["d", ["d"]],
      ["b", ["b"]],
      ["a", ["a"]],
    ]);
    expect(entries[0]?.grouped).toBe(true);
    expect(entries[1]?.grouped).toBe(false);
  });

  it("totals price and food lines of every booking of the entry", () => {
    const [entry] = bookingEntries([
      booking("1", {
        groupId: "G",
        price: "150.5",
        foodOrders: [{ foodId: "f", foodName: "Tea", price: "20", quantity: 2 }],
      }),
      booking("2", { groupId: "G", price: "100", foodOrders: null }),
    ]);
    expect(entryTotal(entry!)).toBe(290.5);
  });
});

describe("group selection and pause", () => {
  const group = [booking("1"), booking("2", { status: "paused" }), booking("3")];

  it.each([
    [[], ["1", "2", "3"]],
    [["2"], ["1", "3"]],
    [
      ["1", "2", "3"],
      ["1", "2", "3"],
    ],
  ])("with %j selected the entry box toggles %j", (selected, expected) => {
    expect(entryToggleIds(group, new Set(selected))).toEqual(expected);
  });

  it("pauses only the running bookings", () => {
    expect(pausableIds(group)).toEqual(["1", "3"]);
  });
});
