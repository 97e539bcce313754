import { describe, expect, it } from "vitest";
import { slugify } from "./slugify";

describe("slugify", () => {
  it.each([
    ["  My Café -- Zone! ", "my-caf-zone"],
    ["Café Zone", "caf-zone"],
    ["---", ""],
    ["", ""],
    ["PIXEL DEN 24x7", "pixel-den-24x7"],
    ["İstanbul Arena", "i-stanbul-arena"],
    ["गेमिंग Hub", "hub"],
  ])("%j gives %j", (name, slug) => {
    expect(slugify(name)).toBe(slug);
  });

  it("cuts after trimming hyphens, so a cut slug may end with one", () => {
    const name = "abcdefghi ".repeat(7); // 70 characters of letters and spaces
    const slug = slugify(name);
    expect(slug).toHaveLength(60);
    expect(slug.endsWith("-")).toBe(true);
  });
});
