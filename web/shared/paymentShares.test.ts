import { describe, expect, it } from "vitest";
import {
  paymentShares,
  sharePartsByTotals,
  type PaymentParts,
  type ShareRow,
} from "./paymentShares";

const parts = (cash: number, upi: number, card = 0): PaymentParts => ({
  cashAmount: cash,
  upiAmount: upi,
  cardAmount: card,
});

type Case = [
  name: string,
  paid: PaymentParts,
  rows: (number | [total: number, key: string | null])[],
  shares: [number, number, number][],
];

// Rows are the payment's (key "G") unless given a key of their own.
const cases: Case[] = [
  [
    "two rows, cash + UPI, each carries its total's share",
    parts(300, 190),
    [340, 150],
    [
      [208.16, 131.84, 0],
      [91.84, 58.16, 0],
    ],
  ],
  [
    "three rows, cash + card, the running rounding keeps each row's total",
    parts(100, 0, 200),
    [100, 100, 100],
    [
      [33.33, 0, 66.67],
      [33.34, 0, 66.66],
      [33.33, 0, 66.67],
    ],
  ],
  [
    "three parts",
    parts(100, 50, 50),
    [150, 50],
    [
      [75, 37.5, 37.5],
      [25, 12.5, 12.5],
    ],
  ],
  [
    "a paisa's rounding goes to the last row",
    parts(0.01, 99.99),
    [50, 50],
    [
      [0.01, 49.99, 0],
      [0, 50, 0],
    ],
  ],
  [
    "a split that missed the total by a paisa still ends on its parts",
    parts(100, 50.01),
    [75, 75],
    [
      [50, 25, 0],
      [50, 25.01, 0],
    ],
  ],
  [
    "two payments that stored the same parts each count whole",
    parts(100, 50),
    [150, 150],
    [
      [100, 50, 0],
      [100, 50, 0],
    ],
  ],
  [
    "a row whose payment's other rows are not listed carries only its share",
    parts(300, 200),
    [100],
    [[60, 40, 0]],
  ],
  ["a row never carries more than the whole payment", parts(100, 50), [200], [[100, 50, 0]]],
  [
    "rows of other payments and full-method rows do not change a payment's shares",
    parts(300, 190),
    [340, [500, null], [150, "other"], 150],
    [
      [208.16, 131.84, 0],
      [0, 0, 0],
      [90, 60, 0],
      [91.84, 58.16, 0],
    ],
  ],
];

describe("payment shares", () => {
  it.each(cases)("%s", (_name, paid, rows, expected) => {
    const input: ShareRow[] = rows.map((row) => {
      const [total, paymentKey] = typeof row === "number" ? [row, "G"] : row;
      // The "other" payment: cash 300 + UPI 200 over 500, of which one row of 150 is listed.
      return { paymentKey, total, parts: paymentKey === "other" ? parts(300, 200) : paid };
    });
    const shares = paymentShares(input);
    expect(shares.map((s) => [s.cashAmount, s.upiAmount, s.cardAmount])).toEqual(expected);
  });

  it("adds the shares of one payment up to its parts exactly, in paise", () => {
    // Seven seats of uneven totals over an awkward split: 1000 = 333.33 + 333.33 + 333.34.
    const paid = parts(333.33, 333.33, 333.34);
    const totals = [123.45, 99.99, 200, 0.01, 176.55, 150, 250];
    const shares = paymentShares(totals.map((total) => ({ paymentKey: "G", total, parts: paid })));
    const sum = (pick: (s: PaymentParts) => number) =>
      Math.round(shares.reduce((acc, s) => acc + pick(s) * 100, 0));
    expect([sum((s) => s.cashAmount), sum((s) => s.upiAmount), sum((s) => s.cardAmount)]).toEqual([
      33333, 33333, 33334,
    ]);
    shares.forEach((s, i) => {
      expect(Math.round((s.cashAmount + s.upiAmount + s.cardAmount) * 100)).toBe(
        Math.round(totals[i]! * 100),
      );
    });
  });
});

describe("parts shared by the rows' totals", () => {
  it.each<[string, PaymentParts, number[], [number, number, number][]]>([
    [
      "each row its total's share, in paise",
      parts(300, 210),
      [300, 210],
      [
        [176.47, 123.53, 0],
        [123.53, 86.47, 0],
      ],
    ],
    [
      "parts above the totals are still shared out whole",
      parts(300, 0),
      [50, 50],
      [
        [150, 0, 0],
        [150, 0, 0],
      ],
    ],
    [
      "rows that all total 0 leave the parts to the first",
      parts(100, 50),
      [0, 0],
      [
        [100, 50, 0],
        [0, 0, 0],
      ],
    ],
  ])("%s", (_name, paid, totals, expected) => {
    const shares = sharePartsByTotals(paid, totals);
    expect(shares.map((s) => [s.cashAmount, s.upiAmount, s.cardAmount])).toEqual(expected);
  });
});
