import { describe, expect, it } from "vitest";

import { generateCode } from "./generateCode";
import { generateId } from "./generateId";
import { blockingUpcomingBooking, bookingsOverlap } from "./overlap";
import { normalizePaymentSplit, type PaymentSplitSource } from "./paymentSplit";
import { safeJsonParse } from "./safeJsonParse";

describe("safeJsonParse", () => {
  it.each([
    ["nothing", null, [], []],
    ["absent", undefined, { a: 1 }, { a: 1 }],
    ["the JSON null", "null", [], null],
    ["broken JSON", "[1,", ["fallback"], ["fallback"]],
    ["a list", '["walk-in"]', [], ["walk-in"]],
    ["an object", '{"cardAmount":"12.00"}', null, { cardAmount: "12.00" }],
    ["empty text", "", [], []],
    ["an empty list", "[]", null, []],
  ])("%s", (_label, text, fallback, expected) => {
    expect(safeJsonParse(text, fallback)).toEqual(expected);
  });

  it("gives each read a list of its own", () => {
    const first = safeJsonParse<string[]>("[]", ["fallback"]);
    first?.push("changed");
    expect(safeJsonParse<string[]>("[]", ["fallback"])).toEqual([]);
  });
});

describe("generateId and generateCode", () => {
  it("draws distinct version 4 UUIDs", () => {
    const ids = Array.from({ length: 500 }, generateId);
    for (const id of ids) {
      expect(id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    }
    expect(new Set(ids).size).toBe(ids.length);
  });

  it("builds codes from the clock's last five base-36 digits and four random hex digits", () => {
    const now = Number.parseInt("ABC1Z9KQ", 36);
    expect(generateCode("BK", now, () => 0)).toBe("BK-1Z9KQ0000");
    expect(generateCode("BK", now, () => 0.999999999)).toBe("BK-1Z9KQFFFF");
    expect(generateCode("GRP", now, () => 0.5)).toBe("GRP-1Z9KQ7FFF");
    const real = generateCode("BK");
    expect(real).toMatch(/^BK-[0-9A-Z]{5}[0-9A-F]{4}$/);
    expect(real).toHaveLength(12);
    expect(generateCode("GRP")).toHaveLength(13);
  });
});

describe("normalizePaymentSplit", () => {
  const cases: Array<[string, PaymentSplitSource, [number, number, number, number]]> = [
    ["cash with no amounts", { price: "100", paymentMethod: "cash" }, [100, 0, 0, 100]],
    [
      "UPI above the total is scaled down",
      {
        price: "100",
        foodOrders: [{ foodId: "f", foodName: "Tea", price: "20" }],
        paymentMethod: "upi_online",
        upiAmount: "500",
      },
      [0, 120, 0, 120],
    ],
    [
      "split parts stay as given",
      { price: "100", paymentMethod: "split", cashAmount: "60", upiAmount: "50", cardAmount: "0" },
      [60, 50, 0, 100],
    ],
    [
      "negative cash with a card payment",
      { price: "100", paymentMethod: "card", cashAmount: "-5" },
      [0, 0, 100, 100],
    ],
    [
      "card part from the last payment action",
      {
        price: "80",
        paymentMethod: "split",
        cashAmount: "30",
        lastPaymentAction: { cardAmount: "50.00" },
      },
      [30, 0, 50, 80],
    ],
    [
      "food quantities multiply and unreadable prices count 0",
      {
        price: "abc",
        foodOrders: [
          { foodId: "a", foodName: "A", price: "25.0", quantity: 2 },
          { foodId: "b", foodName: "B", price: "x", quantity: 3 },
          { foodId: "c", foodName: "C", price: "10", quantity: 0 },
        ],
        paymentMethod: "cash",
      },
      [60, 0, 0, 60],
    ],
    [
      "blank amounts count as missing",
      { price: "40", paymentMethod: "card", cardAmount: "  " },
      [0, 0, 40, 40],
    ],
    ["a negative price counts 0", { price: "-10", paymentMethod: "cash" }, [0, 0, 0, 0]],
  ];
  it.each(cases)("%s", (_label, source, [cash, upi, card, total]) => {
    const split = normalizePaymentSplit(source);
    expect(split.cashAmount).toBeCloseTo(cash, 9);
    expect(split.upiAmount).toBeCloseTo(upi, 9);
    expect(split.cardAmount).toBeCloseTo(card, 9);
    expect(split.totalAmount).toBeCloseTo(total, 9);
  });
});

describe("seat overlap", () => {
  const at = (hh: number, mm = 0) => new Date(Date.UTC(2025, 2, 1, hh, mm));
  const existing = {
    id: "e1",
    category: "PC",
    seatNumber: 3,
    status: "running",
    startTime: at(10),
    endTime: at(11),
  };
  const candidate = (start: Date, end: Date, over: object = {}) => ({
    category: "PC",
    seatNumber: 3,
    startTime: start,
    endTime: end,
    ...over,
  });

  it.each([
    ["back to back after", candidate(at(11), at(12)), existing, undefined, false],
    ["back to back before", candidate(at(9), at(10)), existing, undefined, false],
    ["one minute inside", candidate(at(10, 59), at(12)), existing, undefined, true],
    ["inside entirely", candidate(at(10, 15), at(10, 45)), existing, undefined, true],
    [
      "another category",
      candidate(at(10, 59), at(12), { category: "PS5" }),
      existing,
      undefined,
      false,
    ],
    ["another seat", candidate(at(10, 59), at(12), { seatNumber: 4 }), existing, undefined, false],
    [
      "seat number as text",
      candidate(at(10, 59), at(12), { seatNumber: "3" }),
      existing,
      undefined,
      true,
    ],
    [
      "an expired booking",
      candidate(at(10, 30), at(12)),
      { ...existing, status: "expired" },
      undefined,
      false,
    ],
    [
      "a completed booking",
      candidate(at(10, 30), at(12)),
      { ...existing, status: "completed" },
      undefined,
      false,
    ],
    [
      "a paused booking",
      candidate(at(10, 30), at(12)),
      { ...existing, status: "paused" },
      undefined,
      true,
    ],
    ["itself excluded", candidate(at(10, 30), at(12)), existing, "e1", false],
    [
      "unreadable times",
      candidate(at(10, 30), at(12)),
      { ...existing, startTime: "soon" },
      undefined,
      false,
    ],
    [
      "time text",
      candidate(at(10, 30), at(12)),
      { ...existing, startTime: "2025-03-01T10:00:00.000Z", endTime: "2025-03-01T11:00:00.000Z" },
      undefined,
      true,
    ],
  ])("%s", (_label, cand, other, exclude, expected) => {
    expect(bookingsOverlap(cand, other, exclude)).toBe(expected);
  });

  const upcoming = {
    ...existing,
    id: "u1",
    status: "upcoming",
    startTime: at(15),
    endTime: at(17),
  };
  it.each([
    ["runs into it", candidate(at(14), at(16)), upcoming, true],
    ["starts inside it", candidate(at(15, 30), at(16)), upcoming, false],
    ["ends at its start", candidate(at(14), at(15)), upcoming, false],
    ["running, not upcoming", candidate(at(14), at(16)), { ...upcoming, status: "running" }, false],
  ])("blockingUpcomingBooking: %s", (_label, cand, other, blocks) => {
    expect(blockingUpcomingBooking(cand, other)).toBe(blocks ? other : null);
  });

  it("a candidate starting inside an upcoming booking still overlaps it", () => {
    expect(bookingsOverlap(candidate(at(15, 30), at(16)), upcoming)).toBe(true);
  });
});
