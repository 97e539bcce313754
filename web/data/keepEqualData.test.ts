import { describe, expect, it } from "vitest";
import { keepEqualData } from "./keepEqualData";

const row = (start: string, food: { name: string; quantity: number }[] = []) => ({
  id: "h1",
  startTime: new Date(start),
  price: "70",
  foodOrders: food,
});

describe("keepEqualData", () => {
  it.each([
    [
      "the same rows read again",
      [row("2026-01-01T10:00:00Z")],
      [row("2026-01-01T10:00:00Z")],
      true,
    ],
    ["a time that moved", [row("2026-01-01T10:00:00Z")], [row("2026-01-01T10:00:01Z")], false],
    [
      "a food line's quantity",
      [row("2026-01-01T10:00:00Z", [{ name: "Tea", quantity: 1 }])],
      [row("2026-01-01T10:00:00Z", [{ name: "Tea", quantity: 2 }])],
      false,
    ],
    [
      "a row more",
      [row("2026-01-01T10:00:00Z")],
      [row("2026-01-01T10:00:00Z"), row("2026-01-02T10:00:00Z")],
      false,
    ],
  ])("%s: keeps the data held %s", (_, held, read, kept) => {
    const result = keepEqualData(held, read);
    expect(result).toBe(kept ? held : read);
  });

  it("takes the first answer as it is", () => {
    const read = [row("2026-01-01T10:00:00Z")];
    expect(keepEqualData(undefined, read)).toBe(read);
  });
});
