import { describe, expect, it } from "vitest";
import { keysMatch, seatKey, seatNumberOf } from "./seatKeys";

describe("seat keys", () => {
  it.each([
    [{ seatName: " PC-07 ", name: "x" }, "pc-07"],
    [{ seat_name: "Seat 12" }, "seat 12"],
    [{ name: "PS5", id: "d1" }, "ps5"],
    [{ seatNumber: 3 }, "3"],
    [{ seat_number: null, id: "ID-9" }, "id-9"],
    [{ visible: true }, ""],
    [" PC-3 ", "pc-3"],
    [4, "4"],
    [null, ""],
  ])("%j is keyed %j", (entry, key) => {
    expect(seatKey(entry)).toBe(key);
  });

  it.each([
    ["pc-07", "7"],
    ["seat 12", "12"],
    ["ps5", "5"],
    ["pc-000", "0"],
    ["vip", ""],
    ["", ""],
  ])("%j ends in seat number %j", (key, number) => {
    expect(seatNumberOf(key)).toBe(number);
  });

  it.each([
    ["pc-3", "pc-3", true],
    ["pc-3", "pc-03", true],
    ["pc-3", "ps5-3", true],
    ["pc-3", "pc-4", false],
    ["vip", "vip", true],
    ["vip", "lounge", false],
    ["", "", false],
    ["", "pc-3", false],
  ])("%j and %j match: %s", (a, b, match) => {
    expect(keysMatch(a, b)).toBe(match);
  });
});
