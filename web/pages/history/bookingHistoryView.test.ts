import { describe, expect, it } from "vitest";
import type { BookingHistoryEntry } from "@/data/records";
import {
  entriesParts,
  entryParts,
  entryTotal,
  filterHistory,
  groupHeaderName,
  groupHistory,
  historyDuration,
  shownNames,
} from "./bookingHistoryView";

// Times are Kolkata wall times (the unit tests run in that zone).
const at = (wall: string) => new Date(`${wall}:00+05:30`);

function entry(id: string, fields: Partial<BookingHistoryEntry> = {}): BookingHistoryEntry {
  return {
    id,
    bookingId: `b-${id}`,
    groupId: null,
    groupCode: null,
    category: "PC",
    seatName: "PC-1",
    customerName: "Asha",
    whatsappNumber: null,
    startTime: at("2025-03-05T14:30"),
    endTime: at("2025-03-05T15:30"),
    price: "200",
    paymentMethod: "cash",
    cashAmount: null,
    upiAmount: null,
    cardAmount: null,
    foodOrders: [],
    discountApplied: null,
    bonusHoursApplied: null,
    ...fields,
  } as BookingHistoryEntry;
}

describe("entry totals and payment parts", () => {
  it.each<[string, Partial<BookingHistoryEntry>, number, [number, number, number]]>([
    ["full cash with parts stored as none", {}, 200, [200, 0, 0]],
    [
      "a split over three seats, whole payment stored on each",
      { paymentMethod: "split", cashAmount: "300", upiAmount: "300" },
      200,
      [100, 100, 0],
    ],
    [
      "UPI with a blank stored part",
      { paymentMethod: "upi_online", upiAmount: " " },
      200,
      [0, 200, 0],
    ],
    [
      "card from the derived card part",
      { paymentMethod: "card", cardAmount: "200" },
      200,
      [0, 0, 200],
    ],
    ["a negative part counts as missing", { cashAmount: "-5" }, 200, [200, 0, 0]],
    [
      "food lines with a missing quantity count once, an unreadable price as 0",
      {
        price: "abc",
        foodOrders: [
          { foodId: "t", foodName: "Tea", price: "20" },
          { foodId: "c", foodName: "Chips", price: "15", quantity: 2 },
        ],
      },
      50,
      [50, 0, 0],
    ],
  ])("%s", (_name, fields, total, [cash, upi, card]) => {
    const e = entry("x", fields);
    expect(entryTotal(e)).toBe(total);
    const parts = entryParts(e);
    expect([parts.cash, parts.upi, parts.card]).toEqual([cash, upi, card]);
  });
});

describe("the shares of one split payment over the seats it covered", () => {
  // Every seat stores the whole payment's parts; each card shows its share.
  it.each<[string, [cash: string, upi: string], number[], [number, number, number][]]>([
    [
      "500 cash and 400 UPI over three seats of 300",
      ["500", "400"],
      [300, 300, 300],
      [
        [166.67, 133.33, 0],
        [166.66, 133.34, 0],
        [166.67, 133.33, 0],
      ],
    ],
    [
      "333.33 cash and 666.67 UPI over two seats of 500",
      ["333.33", "666.67"],
      [500, 500],
      [
        [166.67, 333.33, 0],
        [166.66, 333.34, 0],
      ],
    ],
  ])(
    "%s add up to each seat's total and to the stored parts",
    (_name, [cash, upi], totals, shares) => {
      const seats = totals.map((total, i) =>
        entry(`s${i}`, {
          groupId: "GRP-9",
          paymentMethod: "split",
          cashAmount: cash,
          upiAmount: upi,
          price: String(total),
        }),
      );
      const parts = entriesParts(seats);
      expect(parts.map((p) => [p.cash, p.upi, p.card])).toEqual(shares);
      const paise = (pick: (p: (typeof parts)[number]) => number) =>
        parts.reduce((sum, p) => sum + Math.round(pick(p) * 100), 0);
      expect([paise((p) => p.cash), paise((p) => p.upi)]).toEqual([
        Math.round(Number(cash) * 100),
        Math.round(Number(upi) * 100),
      ]);
    },
  );
});

describe("grouping", () => {
  it("keeps one entry per booking and counts what the search and day leave", () => {
    const list = [
      entry("new", { bookingId: "b1", customerName: "Ravi", whatsappNumber: "9876543210" }),
      entry("old", { bookingId: "b1", customerName: "Ravi" }),
      entry("other", { customerName: "Meera", startTime: at("2025-03-04T23:30") }),
    ];
    expect(filterHistory(list, "", "").map((e) => e.id)).toEqual(["new", "other"]);
    expect(filterHistory(list, "5432", "").map((e) => e.id)).toEqual(["new"]);
    expect(filterHistory(list, "RAVI", "").map((e) => e.id)).toEqual(["new"]);
    expect(filterHistory(list, "", "2025-03-04").map((e) => e.id)).toEqual(["other"]);
  });

  it("gives two bookings of one customer without a group their own sections, newest day first", () => {
    const groups = groupHistory([
      entry("a", { startTime: at("2025-03-04T10:00") }),
      entry("b", { startTime: at("2025-03-05T10:00") }),
      entry("c", { startTime: at("2025-03-05T12:00") }),
    ]);
    expect(groups).toHaveLength(1);
    expect(groups[0]!.sections.map((s) => [s.day, s.entries.map((e) => e.id)])).toEqual([
      ["2025-03-05", ["b"]],
      ["2025-03-05", ["c"]],
      ["2025-03-04", ["a"]],
    ]);
  });

  it("names the seats of a group section after its lead", () => {
    const group = { groupId: "GRP-1", groupCode: "GRP-1" };
    const [only] = groupHistory([
      entry("1", { ...group, customerName: "Member 1" }),
      entry("2", { ...group, customerName: "member  2", whatsappNumber: "9000000000" }),
      entry("3", { ...group, customerName: "Guest" }),
    ]);
    const section = only!.sections[0]!;
    expect(shownNames(section)).toEqual(["Member 1", "member  2", "Member 3"]);
    expect(groupHeaderName(only!)).toBe("member  2");
  });
});

describe("durations", () => {
  it.each([
    [45, "45m"],
    [120, "2h"],
    [105, "1h 45m"],
    [0, "0m"],
  ])("%d minutes read %s", (minutes, text) => {
    const start = at("2025-03-05T10:00");
    expect(historyDuration(start, new Date(start.getTime() + minutes * 60000))).toBe(text);
  });

  it("is N/A for an unreadable time", () => {
    expect(historyDuration(new Date(Number.NaN), at("2025-03-05T10:00"))).toBe("N/A");
  });
});
