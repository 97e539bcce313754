import { describe, expect, it } from "vitest";

import { normalizeSeatList, readSeatSpecifications, serializeSeatList } from "./seatList";
import { defaultSeatNames, seatNumberFromName } from "./seatNames";

describe("seat lists", () => {
  it("keeps names and hidden flags, and fills missing seats", () => {
    expect(normalizeSeatList("PC", 3, ["PC-1", { name: "PC-2", visible: false }])).toEqual([
      { name: "PC-1", visible: true },
      { name: "PC-2", visible: false },
      { name: "PC-3", visible: true },
    ]);
    expect(normalizeSeatList("VR", 2, ["  VR-1  ", { name: "", visible: "no" }])).toEqual([
      { name: "VR-1", visible: true },
      { name: "VR-2", visible: true },
    ]);
  });

  it.each([[0], [-4], ["many"], [Number.NaN]])("count %s gives no seats", (count) => {
    expect(normalizeSeatList("PC", count, ["PC-1"])).toEqual([]);
  });

  it("never turns the specifications entry into a seat", () => {
    const seats = ["PS5-1", '__specifications__:{"gpu":"RDNA2"}'];
    expect(normalizeSeatList("PS5", 3, seats).map((s) => s.name)).toEqual([
      "PS5-1",
      "PS5-2",
      "PS5-3",
    ]);
    expect(readSeatSpecifications(seats)).toEqual({ gpu: "RDNA2" });
    expect(
      readSeatSpecifications([{ name: "__specifications__", specifications: { cpu: "x" } }]),
    ).toEqual({ cpu: "x" });
  });

  it.each([
    ["an empty list", []],
    ["a list without specifications", ["PC-1"]],
    ["specifications that are not JSON", ["__specifications__:{oops"]],
    ["specifications that are null", ["__specifications__:null"]],
    ["not a list", "PC-1"],
  ])("reads no specifications from %s", (_label, seats) => {
    expect(readSeatSpecifications(seats)).toEqual({});
  });

  it("round-trips a full save", () => {
    const entries = [
      { name: "PC-1", visible: true },
      { name: "PC-2", visible: false },
    ];
    const saved = serializeSeatList(entries, {});
    expect(saved).toEqual([...entries, "__specifications__:{}"]);
    const stored = JSON.parse(JSON.stringify(saved)) as unknown;
    expect(readSeatSpecifications(stored)).toEqual({});
    expect(normalizeSeatList("PC", 2, stored)).toEqual(entries);
  });

  it("names seats after their category and reads the number back", () => {
    expect(defaultSeatNames("Pool Table", 2)).toEqual(["Pool Table-1", "Pool Table-2"]);
    expect(seatNumberFromName("PS5-12")).toBe(12);
    expect(seatNumberFromName("Lounge")).toBeNull();
  });
});
