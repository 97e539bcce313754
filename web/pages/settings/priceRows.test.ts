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
  it.each([
    ["tier", [], ["30 mins"]],
    ["tier", ["30 mins", "1 hour"], ["30 mins", "1 hour", "1 hour 30 mins"]],
    // The longest plus 30 minutes.
    ["tier", ["30 mins", "2 hours", "1 hour"], ["30 mins", "2 hours", "1 hour", "2 hours 30 mins"]],
    // A row of that label exists already: unchanged.
    [
      "tier",
      ["2 hours 30 mins", "2 hours", "3 hours"],
      ["2 hours 30 mins", "2 hours", "3 hours", "3 hours 30 mins"],
    ],
    [
      "tier",
      ["1 hour", "1 hour 30 mins", "30 mins"],
      ["1 hour", "1 hour 30 mins", "30 mins", "2 hours"],
    ],
    // Happy hours: the last row plus 30 minutes.
    [
      "happy-hour",
      ["30 mins", "2 hours", "1 hour"],
      ["30 mins", "2 hours", "1 hour", "1 hour 30 mins"],
    ],
    ["happy-hour", [], ["30 mins"]],
    // Its reader takes only the first number: "1 hour 30 mins" reads as 60,
    // and 60 + 30 is a label the editor has, so nothing is added.
    ["happy-hour", ["1 hour", "1 hour 30 mins"], ["1 hour", "1 hour 30 mins"]],
  ] as const)("%s editor: %j", (kind, before, after) => {
    expect(durations(addTimeSlot(kind, rows(...before)))).toEqual(after);
  });

  it("never puts a ₹0 row beside a stored price of the same label", () => {
    const stored: PriceRow[] = [
      { duration: "1 hour", price: 50, personCount: 1 },
      { duration: "1 hour 30 mins", price: 65, personCount: 1 },
    ];
    const pressed = addTimeSlot("happy-hour", addTimeSlot("happy-hour", stored));
    expect(pressed).toEqual(stored);
    const once = addTimeSlot("happy-hour", rows("30 mins", "2 hours", "1 hour"));
    expect(addTimeSlot("happy-hour", once)).toEqual(once);
    expect(once.at(-1)).toEqual({ duration: "1 hour 30 mins", price: 0, personCount: 1 });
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
    ["0 mins", "0", "30"],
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
