import { describe, expect, it } from "vitest";
import type { ReportsHistoryRow } from "@/data/storage/reports";
import {
  buildTransactionRows,
  paymentTotals,
  reconcileParts,
  reportRowPaymentSplit,
  searchTransactions,
} from "./transactionRows";

const base = Date.parse("2025-01-05T10:00:00.000Z");

function row(
  id: string,
  fields: Partial<ReportsHistoryRow> & { minute?: number; second?: number } = {},
) {
  const { minute = 0, second = 0, ...rest } = fields;
  return {
    id,
    bookingId: `b-${id}`,
    date: "05 Jan 2025, 03:30 pm",
    archivedAt: new Date(base + minute * 60_000 + second * 1000).toISOString(),
    groupId: null,
    seatName: `PC-${id}`,
    customerName: "Asha",
    duration: "1h 0m",
    price: "100",
    foodAmount: 0,
    totalAmount: 100,
    paymentMethod: "cash",
    paymentStatus: "paid",
    cashAmount: null,
    upiAmount: null,
    cardAmount: null,
    discount: null,
    bonus: null,
    discountApplied: null,
    bonusHoursApplied: null,
    ...rest,
  } satisfies ReportsHistoryRow;
}

describe("reportRowPaymentSplit", () => {
  it.each<[string, Partial<ReportsHistoryRow>, [number, number, number]]>([
    [
      "cash takes price plus food, stored parts ignored",
      { foodAmount: 20, upiAmount: "50" },
      [120, 0, 0],
    ],
    ["upi", { paymentMethod: "upi" }, [0, 100, 0]],
    ["upi_online, trimmed and any case", { paymentMethod: " UPI_Online " }, [0, 100, 0]],
    ["card", { paymentMethod: "card" }, [0, 0, 100]],
    ["no method: nothing", { paymentMethod: null }, [0, 0, 0]],
    ["a negative total counts as 0", { price: "-300" }, [0, 0, 0]],
    [
      "split reads its stored parts; blank, negative and unreadable are 0",
      { paymentMethod: "split", cashAmount: "60", upiAmount: " ", cardAmount: "-5" },
      [60, 0, 0],
    ],
    [
      "split with unreadable text",
      { paymentMethod: "split", cashAmount: "abc", upiAmount: "40.5" },
      [0, 40.5, 0],
    ],
  ])("%s", (_name, fields, [cash, upi, card]) => {
    expect(reportRowPaymentSplit(row("1", fields))).toEqual({
      cashAmount: cash,
      upiAmount: upi,
      cardAmount: card,
    });
  });
});

describe("reconciliation", () => {
  it.each<[string, [number, number, number], number, [number, number, number]]>([
    ["one method takes the whole total", [300, 0, 0], 350, [350, 0, 0]],
    ["the difference goes to UPI without card", [300, 200, 0], 510, [300, 210, 0]],
    ["the difference goes to card when it has a part", [300, 200, 10], 500, [300, 200, 0]],
    ["never below 0", [300, 5, 0], 200, [300, 0, 0]],
    ["a tiny difference is left", [300, 200, 0], 500.004, [300, 200, 0]],
    ["nothing stays nothing", [0, 0, 0], 100, [0, 0, 0]],
  ])("%s", (_name, [c, u, k], total, [cash, upi, card]) => {
    expect(reconcileParts({ cashAmount: c, upiAmount: u, cardAmount: k }, total)).toEqual({
      cashAmount: cash,
      upiAmount: upi,
      cardAmount: card,
    });
  });
});

describe("transaction rows", () => {
  const split = { groupId: "G1", paymentMethod: "split", cashAmount: "300", upiAmount: "200" };

  it("merges a three-seat split payment into one row and counts its parts once", () => {
    const rows = buildTransactionRows([
      row("1", { ...split, price: "200", customerName: "Member 1" }),
      row("2", { ...split, price: "150", minute: 1, customerName: "Ravi" }),
      row("3", { ...split, price: "150", minute: 2, customerName: "Member 3" }),
    ]);
    expect(rows).toHaveLength(1);
    expect(rows[0]).toMatchObject({
      id: "1",
      type: "Group",
      customerName: "Ravi",
      seats: ["PC-1", "PC-2", "PC-3"],
      sessionPrice: 500,
      totalAmount: 500,
      cashAmount: 300,
      upiAmount: 200,
      cardAmount: 0,
      paymentMethod: "Split",
      bookingIds: ["1", "2", "3"],
    });
  });

  it("adds the parts of a group paid seat by seat in cash and UPI", () => {
    const [only] = buildTransactionRows([
      row("1", { groupId: "G2", price: "150" }),
      row("2", { groupId: "G2", price: "100", paymentMethod: "upi_online", minute: 2 }),
    ]);
    expect(only).toMatchObject({ cashAmount: 150, upiAmount: 100, paymentMethod: "Split" });
  });

  it("merges two cash seats into one cash part", () => {
    const [only] = buildTransactionRows([
      row("1", { groupId: "G3", price: "200" }),
      row("2", { groupId: "G3", price: "150", minute: 3 }),
    ]);
    expect(only).toMatchObject({ cashAmount: 350, paymentMethod: "Cash", duration: "1h 0m" });
  });

  it("keeps seats archived 5 minutes apart or more in their own rows, newest first", () => {
    const rows = buildTransactionRows([
      row("1", { groupId: "G4" }),
      row("2", { groupId: "G4", minute: 6, duration: "2h 0m" }),
    ]);
    expect(rows.map((r) => r.id)).toEqual(["2", "1"]);
  });

  it("reads archive times to the minute for merging and ordering", () => {
    // 09:00:50 and 09:05:10 are 09:00 and 09:05: five minutes, two rows.
    const apart = buildTransactionRows([
      row("1", { groupId: "G6", price: "50", second: 50 }),
      row("2", { groupId: "G6", price: "50", minute: 5, second: 10 }),
    ]);
    expect(apart.map((r) => [r.id, r.seats.length, r.totalAmount])).toEqual([
      ["2", 1, 50],
      ["1", 1, 50],
    ]);
    // 11:00:10 and 11:04:50 are 11:00 and 11:04: one row.
    const close = buildTransactionRows([
      row("1", { groupId: "G7", price: "50", second: 10 }),
      row("2", { groupId: "G7", price: "50", minute: 4, second: 50 }),
    ]);
    expect(close.map((r) => [r.id, r.seats.length, r.totalAmount])).toEqual([["1", 2, 100]]);
    // Within one minute rows keep the order built (newest start first), whatever the seconds.
    const sameMinute = buildTransactionRows([
      row("later-start", { second: 10 }),
      row("earlier-start", { second: 40 }),
    ]);
    expect(sameMinute.map((r) => r.id)).toEqual(["later-start", "earlier-start"]);
  });

  it("gives each row of a split payment its share, so the rows add up to what was paid", () => {
    // Three seats of 150, 40 of food, paid once: cash 300 + UPI 190 = 490; the
    // third seat was archived 40 minutes after the other two.
    const paid = { groupId: "G8", paymentMethod: "split", cashAmount: "300", upiAmount: "190" };
    const rows = buildTransactionRows([
      row("1", { ...paid, price: "150", foodAmount: 40 }),
      row("2", { ...paid, price: "150" }),
      row("3", { ...paid, price: "150", minute: 40 }),
    ]);
    expect(
      rows.map((r) => [r.id, r.totalAmount, r.cashAmount, r.upiAmount, r.paymentMethod]),
    ).toEqual([
      ["3", 150, 91.84, 58.16, "Split"],
      ["1", 340, 208.16, 131.84, "Split"],
    ]);
    expect(paymentTotals(rows)).toEqual({ cashAmount: 300, upiAmount: 190, cardAmount: 0 });
  });

  // One group's split, cash 300 + UPI 200 stored on each seat (or as given),
  // its seats at the minutes given: a seat 5 minutes or more after the row
  // before it starts a row of its own.
  it.each<{
    name: string;
    paid?: Partial<ReportsHistoryRow>;
    seats: { price: string; food?: number; minute: number }[];
    shown: [id: string, total: number, cash: number, upi: number, card: number][];
    taken: [cash: number, upi: number, card: number];
  }>([
    {
      name: "₹10 of food after paying goes to UPI",
      seats: [
        { price: "150", minute: 0 },
        { price: "150", minute: 1 },
        { price: "200", food: 10, minute: 2 },
      ],
      shown: [["1", 510, 300, 210, 0]],
      taken: [300, 210, 0],
    },
    {
      name: "a group total ₹10 short takes it off UPI",
      seats: [
        { price: "150", minute: 0 },
        { price: "150", minute: 1 },
        { price: "190", minute: 2 },
      ],
      shown: [["1", 490, 300, 190, 0]],
      taken: [300, 190, 0],
    },
    {
      name: "a total equal to the parts keeps them",
      seats: [
        { price: "200", minute: 0 },
        { price: "150", minute: 1 },
        { price: "150", minute: 2 },
      ],
      shown: [["1", 500, 300, 200, 0]],
      taken: [300, 200, 0],
    },
    {
      name: "the difference goes to card when the split has a card part",
      paid: { cashAmount: "100", upiAmount: null, cardAmount: "100" },
      seats: [
        { price: "100", minute: 0 },
        { price: "100", food: 10, minute: 1 },
      ],
      shown: [["1", 210, 100, 0, 110]],
      taken: [100, 0, 110],
    },
    {
      name: "the reconciled parts are shared between the rows of a group archived in two goes",
      seats: [
        { price: "150", minute: 0 },
        { price: "150", minute: 1 },
        { price: "200", food: 10, minute: 40 },
      ],
      shown: [
        ["3", 210, 123.53, 86.47, 0],
        ["1", 300, 176.47, 123.53, 0],
      ],
      taken: [300, 210, 0],
    },
    {
      name: "three rows of one short payment add up to its parts to the paisa",
      seats: [
        { price: "150", minute: 0 },
        { price: "150", minute: 10 },
        { price: "190", minute: 20 },
      ],
      shown: [
        ["3", 190, 116.33, 73.67, 0],
        ["2", 150, 91.83, 58.17, 0],
        ["1", 150, 91.84, 58.16, 0],
      ],
      taken: [300, 190, 0],
    },
  ])("one group's split payment: $name", ({ paid, seats, shown, taken }) => {
    const rows = buildTransactionRows(
      seats.map((seat, i) =>
        row(String(i + 1), {
          groupId: "G9",
          paymentMethod: "split",
          cashAmount: "300",
          upiAmount: "200",
          ...paid,
          price: seat.price,
          foodAmount: seat.food ?? 0,
          minute: seat.minute,
        }),
      ),
    );
    expect(rows.map((r) => [r.id, r.totalAmount, r.cashAmount, r.upiAmount, r.cardAmount])).toEqual(
      shown,
    );
    const totals = paymentTotals(rows);
    expect([totals.cashAmount, totals.upiAmount, totals.cardAmount]).toEqual(taken);
  });

  it("keeps a group's other payments and its seats paid alone apart from its split", () => {
    const group = { groupId: "G10", paymentMethod: "split" };
    const [only] = buildTransactionRows([
      // Seats 1 and 2 paid 200 cash + 100 UPI; seat 2 had ₹10 of food after.
      row("1", { ...group, price: "150", cashAmount: "200", upiAmount: "100" }),
      row("2", { ...group, price: "150", foodAmount: 10, cashAmount: "200", upiAmount: "100" }),
      // Seat 3 by a split of its own, seat 4 in cash.
      row("3", { ...group, price: "100", cashAmount: "40", upiAmount: "60", minute: 1 }),
      row("4", { groupId: "G10", price: "120", minute: 2 }),
    ]);
    expect(only).toMatchObject({
      totalAmount: 530,
      cashAmount: 200 + 40 + 120,
      upiAmount: 110 + 60,
      paymentMethod: "Split",
    });
  });

  it("shares one split of several walk-ins between their rows", () => {
    const paid = { paymentMethod: "split", cashAmount: "100", cardAmount: "100" };
    const rows = buildTransactionRows([
      row("1", { ...paid, price: "120" }),
      row("2", { ...paid, price: "80", minute: 1 }),
    ]);
    expect(rows.map((r) => [r.id, r.cashAmount, r.cardAmount])).toEqual([
      ["2", 40, 40],
      ["1", 60, 60],
    ]);
  });

  it("lists a booking archived twice once, and marks mixed durations and statuses", () => {
    const rows = buildTransactionRows([
      row("1", { groupId: "G5", discountApplied: "10%" }),
      row("copy", { bookingId: "b-1", groupId: "G5", price: "999" }),
      row("2", {
        groupId: "G5",
        duration: "45m",
        paymentStatus: "",
        minute: 1,
        discountApplied: "5%",
      }),
    ]);
    expect(rows).toHaveLength(1);
    expect(rows[0]).toMatchObject({
      sessionPrice: 200,
      duration: "Mixed",
      paymentStatus: "Mixed",
      discountApplied: "10%, 5%",
    });
  });

  it("searches names, dates, seats, durations and method labels as typed", () => {
    const rows = buildTransactionRows([
      row("1", { customerName: "Ravi" }),
      row("2", { customerName: "Meera", paymentMethod: "upi_online", minute: 1 }),
    ]);
    const ids = (text: string) => searchTransactions(rows, text).map((r) => r.id);
    expect(ids("RAVI")).toEqual(["1"]);
    expect(ids("upi")).toEqual(["2"]);
    expect(ids("pc-2")).toEqual(["2"]);
    expect(ids(" ravi")).toEqual([]);
    expect(ids("   ")).toEqual(["2", "1"]);
  });
});
