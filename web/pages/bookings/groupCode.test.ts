import { describe, expect, it } from "vitest";
import { makeGroupCode } from "./groupCode";

describe("makeGroupCode", () => {
  it("joins the base-36 clock and six random digits in upper case", () => {
    const now = Date.UTC(2026, 11, 15, 4, 30);
    expect(makeGroupCode(now, 0.123456789)).toBe(
      `GRP-${now.toString(36)}-${(0.123456789).toString(36).slice(2, 8)}`.toUpperCase(),
    );
    expect(makeGroupCode(now, 0.5)).toBe(`GRP-${now.toString(36).toUpperCase()}-I`);
    expect(makeGroupCode(now, 0)).toBe(`GRP-${now.toString(36).toUpperCase()}-`);
  });

  it("gives codes that differ between draws of the same millisecond", () => {
    const codes = new Set(Array.from({ length: 50 }, () => makeGroupCode(1_000)));
    expect(codes.size).toBeGreaterThan(45);
    for (const code of codes) expect(code).toMatch(/^GRP-RS-[0-9A-Z]{0,6}$/);
  });
});
