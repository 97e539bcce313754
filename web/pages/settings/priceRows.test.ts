import { describe, expect, it } from "vitest";
import {
  addTimeSlot,
  fieldsOf,
  leadingWholeNumber,
  saveEditedRow,
  settledHours,
  snappedMinutes,
  typedHours,
  typedPersons,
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
    // Happy hours: the last row plus 30 minutes, duplicates and all.
    [
      "happy-hour",
      ["30 mins", "2 hours", "1 hour"],
      ["30 mins", "2 hours", "1 hour", "1 hour 30 mins"],
    ],
    ["happy-hour", [], ["30 mins"]],
  ] as const)("%s editor: %j", (kind, before, after) => {
    expect(durations(addTimeSlot(kind, rows(...before)))).toEqual(after);
  });

  it("the happy-hour editor appends the same slot again on a second press", () => {
    // Its reader takes only the first number: "1 hour 30 mins" reads as 60.
    const once = addTimeSlot("happy-hour", rows("30 mins", "2 hours", "1 hour"));
    const again = addTimeSlot("happy-hour", once);
    expect(durations(again).slice(3)).toEqual(["1 hour 30 mins", "1 hour 30 mins"]);
    expect(again.at(-1)).toEqual({ duration: "1 hour 30 mins", price: 0, personCount: 1 });
  });
});

describe("edit fields", () => {
  it.each([
    ["4h5", "45", "45"],
    ["", "0", ""],
    ["007", "7", "007"],
  ])("hours typed %j settle as %s", (typed, settled, kept) => {
    expect(settledHours(typed)).toBe(settled);
    expect(typedHours(typed)).toBe(kept);
  });

  it.each([
    ["45", "30"],
    ["30", "30"],
    ["29", "0"],
    ["10", "0"],
    ["", ""],
  ])("minutes %j snap to %j", (typed, snapped) => {
    expect(snappedMinutes(typed)).toBe(snapped);
  });

  it.each([
    ["3", "3"],
    ["0", "1"],
    ["x", "1"],
  ])("persons %j read as %s", (typed, persons) => {
    expect(typedPersons(typed)).toBe(persons);
  });

  it.each([
    ["149.99", 149],
    ["", 0],
    ["abc", 0],
    ["  80 rupees", 80],
    ["-50", -50],
  ])("price %j reads as %d", (typed, price) => {
    expect(leadingWholeNumber(typed)).toBe(price);
  });

  it("opens from the row with the reader of its editor", () => {
    const row = { duration: "1 hour 30 mins", price: 70, personCount: 2 };
    expect(fieldsOf("tier", row)).toEqual({ hours: "1", minutes: "30", persons: "2", price: "70" });
    expect(fieldsOf("happy-hour", row)).toMatchObject({ hours: "1", minutes: "0" });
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
      { duration: "1 hour 30 mins", price: 149, personCount: 1 },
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
