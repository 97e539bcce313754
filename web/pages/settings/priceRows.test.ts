import { describe, expect, it } from "vitest";
import { TOO_MANY_DECIMALS } from "@/shared/moneyAmount";
import {
  addTimeSlot,
  fieldsOf,
  saveEditedRow,
  settledHours,
  settledPersons,
  snappedMinutes,
  typedDigits,
  typedPrice,
} from "./priceRows";
import type { PriceRow } from "./settingsModel";

const rows = (...durations: string[]): PriceRow[] =>
  durations.map((duration) => ({ duration, price: 10, personCount: 1 }));
const durations = (list: PriceRow[]) => list.map((row) => row.duration);

describe("adding a time slot", () => {
  // One rule for both editors: the longest row, by the hours and minutes its
  // label names, plus 30 minutes.
  it.each([
    [[], ["30 mins"]],
    [
      ["30 mins", "1 hour"],
      ["30 mins", "1 hour", "1 hour 30 mins"],
    ],
    // The longest, not the last.
    [
      ["30 mins", "2 hours", "1 hour"],
      ["30 mins", "2 hours", "1 hour", "2 hours 30 mins"],
    ],
    [
      ["1 hour", "1 hour 30 mins", "30 mins"],
      ["1 hour", "1 hour 30 mins", "30 mins", "2 hours"],
    ],
    [
      ["2 hours 30 mins", "2 hours", "3 hours"],
      ["2 hours 30 mins", "2 hours", "3 hours", "3 hours 30 mins"],
    ],
    // A last row of "N hours 30 mins" reads as its whole length.
    [["1 hour 30 mins"], ["1 hour 30 mins", "2 hours"]],
    [["2 hours 30 mins"], ["2 hours 30 mins", "3 hours"]],
    [
      ["1 hour", "1 hour 30 mins"],
      ["1 hour", "1 hour 30 mins", "2 hours"],
    ],
    // Labels that are not of the written form still read by their hours and minutes.
    [["90 mins"], ["90 mins", "2 hours"]],
    [["45 mins"], ["45 mins", "1 hour 15 mins"]],
    [["3 HOURS"], ["3 HOURS", "3 hours 30 mins"]],
    // "0 mins" is no length at all; a label naming none counts as 30 minutes.
    [["0 mins"], ["0 mins", "30 mins"]],
    [["Custom"], ["Custom", "1 hour"]],
  ] as const)("%j adds up to %j", (before, after) => {
    expect(durations(addTimeSlot(rows(...before)))).toEqual(after);
  });

  it("adds a new label at ₹0 for 1 person, pressed again and again", () => {
    const stored: PriceRow[] = [
      { duration: "1 hour", price: 50, personCount: 2 },
      { duration: "1 hour 30 mins", price: 65, personCount: 1 },
    ];
    const twice = addTimeSlot(addTimeSlot(stored));
    expect(twice).toEqual([
      ...stored,
      { duration: "2 hours", price: 0, personCount: 1 },
      { duration: "2 hours 30 mins", price: 0, personCount: 1 },
    ]);
  });
});

describe("edit fields", () => {
  it.each([
    ["4h5", "45", "45"],
    ["", "0", ""],
    ["007", "7", "007"],
  ])("hours typed %j settle as %s", (typed, settled, kept) => {
    expect(settledHours(typed)).toBe(settled);
    expect(typedDigits(typed)).toBe(kept);
  });

  it("keeps every key typed into the minutes, snapping only the value as entered", () => {
    // Key by key, as a person types "45": "4" is below 30 but stays "4".
    expect(["4", "45"].map(typedDigits)).toEqual(["4", "45"]);
    expect(
      [
        ["45", "30"],
        ["30", "30"],
        ["29", "0"],
        ["4", "0"],
        ["", ""],
      ].map(([typed]) => snappedMinutes(typed ?? "")),
    ).toEqual(["30", "30", "0", "0", ""]);
  });

  it.each([
    ["3", "3"],
    ["12", "12"],
    ["0", "1"],
    ["", "1"],
  ])("persons %j settle as %s", (typed, persons) => {
    expect(settledPersons(typed)).toBe(persons);
  });

  it.each([
    ["149.99", { ok: true, price: 149.99 }],
    ["  80.5 ", { ok: true, price: 80.5 }],
    ["", { ok: true, price: 0 }],
    ["149.999", { ok: false, message: TOO_MANY_DECIMALS }],
    ["-50", { ok: false, message: "Price must be 0 or more" }],
    [
      "80 rupees",
      { ok: false, message: "Please enter the amount as a number, such as 250 or 99.50" },
    ],
  ])("price %j reads as %j", (typed, read) => {
    expect(typedPrice(typed)).toEqual(read);
  });

  // Both editors open a row's length by adding its hours and minutes; the
  // happy-hour reader (first number only) used to open "1 hour 30 mins" as 1 h 0.
  it.each([
    ["1 hour 30 mins", "1", "30"],
    ["2 hours", "2", "0"],
    ["45 mins", "0", "45"],
    ["90 mins", "1", "30"],
    ["3 HOURS 30 MINS", "3", "30"],
    // Saving it with a new price alone keeps it "0 mins".
    ["0 mins", "0", "0"],
    ["Custom", "0", "30"],
  ])("a row of %j opens as %s h %s min", (duration, hours, minutes) => {
    const row = { duration, price: 70, personCount: 2 };
    expect(fieldsOf(row)).toEqual({ hours, minutes, persons: "2", price: "70" });
  });
});

describe("saving an edited row", () => {
  const list: PriceRow[] = [
    { duration: "1 hour", price: 70, personCount: 1 },
    { duration: "2 hours", price: 130, personCount: 1 },
    { duration: "1 hour", price: 120, personCount: 2 },
  ];
  const fields = (hours: string, minutes: string, price: string, persons = "1") => ({
    hours,
    minutes,
    price,
    persons,
  });

  it.each([
    [
      "1 h 30 min at 149.99",
      fields("1", "30", "149.99"),
      true,
      { duration: "1 hour 30 mins", price: 149.99, personCount: 1 },
    ],
    [
      "1 h and 45 typed minutes",
      fields("1", "45", "90"),
      true,
      { duration: "1 hour 30 mins", price: 90, personCount: 1 },
    ],
    [
      "0 h and 10 minutes",
      fields("0", "10", "90"),
      true,
      { duration: "0 mins", price: 90, personCount: 1 },
    ],
    [
      "0 h 0 min, empty price",
      fields("0", "", ""),
      true,
      { duration: "0 mins", price: 0, personCount: 1 },
    ],
    [
      "3 persons where person pricing is off",
      fields("3", "0", "200", "3"),
      false,
      { duration: "3 hours", price: 200, personCount: 1 },
    ],
    [
      "3 persons where it is on",
      fields("1", "0", "200", "3"),
      true,
      { duration: "1 hour", price: 200, personCount: 3 },
    ],
  ])("%s", (_label, edit, withPersons, saved) => {
    const result = saveEditedRow(list, 1, edit, withPersons);
    expect(result).toEqual({ ok: true, rows: [list[0], saved, list[2]] });
  });

  it.each([
    ["a negative price", fields("3", "0", "-50"), true, "Price must be 0 or more"],
    ["a price with three decimals", fields("3", "0", "99.999"), true, TOO_MANY_DECIMALS],
    [
      "another row's length and person count",
      fields("1", "0", "90"),
      true,
      "This time slot already exists",
    ],
    [
      "the same length for 2 persons",
      fields("1", "0", "90", "2"),
      true,
      "This time slot already exists",
    ],
  ])("refuses %s", (_label, edit, withPersons, message) => {
    expect(saveEditedRow(list, 1, edit, withPersons)).toEqual({ ok: false, message });
  });

  it("lets a row keep its own length", () => {
    expect(saveEditedRow(list, 0, fields("1", "0", "75"), false)).toMatchObject({ ok: true });
  });
});
