import { describe, expect, it } from "vitest";
import { findPriceTier, labelMinutes, type PriceRow } from "./findPriceTier";

describe("labelMinutes", () => {
  it.each([
    ["30 mins", 30],
    ["1 hour", 60],
    ["1 hour 30 mins", 90],
    ["2 hours", 120],
    ["2 Hours 30 Mins", 150],
    ["1.5 hours", 90],
    ["0 hour 45 mins", 45],
    ["45", 45],
    ["soon", 0],
  ])("%s is %d minutes", (label, minutes) => {
    expect(labelMinutes(label)).toBe(minutes);
  });
});

const regular: PriceRow[] = [
  { duration: "30 mins", price: "40" },
  { duration: "1 hour", price: "70" },
  { duration: "2 hours", price: "130" },
];

const byHead: PriceRow[] = [
  { duration: "1 hour", price: "100", personCount: 1 },
  { duration: "1 hour", price: "180", personCount: 2 },
  { duration: "30 mins", price: "60", personCount: 2 },
];

describe("findPriceTier", () => {
  it.each<[string, PriceRow[], string, number, number | null]>([
    ["an exact row", regular, "1 hour", 1, 70],
    ["a row named differently but of equal length", regular, "60 mins", 1, 70],
    [
      "90 minutes from the 30-minute row, not between 60 and 120",
      regular,
      "1 hour 30 mins",
      1,
      120,
    ],
    ["3 hours from the 30-minute row", regular, "3 hours", 1, 240],
    ["75 minutes: no row, not a multiple of 30", regular, "1 hour 15 mins", 1, null],
    ["persons ignored when no row is for more than one", regular, "1 hour", 4, 70],
    ["the row of the persons", byHead, "1 hour", 2, 180],
    ["no row for three persons", byHead, "1 hour", 3, null],
    ["extrapolation only from a row of the same persons", byHead, "1 hour 30 mins", 2, 180],
    ["no 30-minute row for one person", byHead, "1 hour 30 mins", 1, null],
    ["an empty list", [], "1 hour", 1, null],
  ])("%s", (_name, rows, label, persons, price) => {
    expect(findPriceTier(rows, label, persons)?.price ?? null).toBe(price);
  });

  it("carries the requested label on an extrapolated tier and the first matching row otherwise", () => {
    expect(findPriceTier(regular, "1 hour 30 mins", 1)).toEqual({
      duration: "1 hour 30 mins",
      price: 120,
      personCount: 1,
    });
    const twice = [...regular, { duration: "1 hour", price: "99" }];
    expect(findPriceTier(twice, "1 hour", 1)?.price).toBe(70);
  });
});
