import { describe, expect, it } from "vitest";
import {
  indiaCityStateProblem,
  isCompleteAddress,
  isValidLocalPhone,
  normalizePhoneDigits,
  phoneCodeFor,
} from "./phoneAndAddress";

describe("café step contact and location rules", () => {
  it.each([
    ["+91 98765 43210", "India", "9876543210"],
    ["919876543210", "India", "9876543210"],
    ["123456789012345", "India", "6789012345"],
    ["+1 (415) 555-0134", "United States", "4155550134"],
    ["24155550134", "United States", "2415555013"],
    ["090-1234-56789", "Japan", "09012345678"],
    ["12 34 56 78 90 12 34 56", "Other", "123456789012345"],
  ])("normalizePhoneDigits(%j, %s) is %s", (text, country, digits) => {
    expect(normalizePhoneDigits(text, country)).toBe(digits);
  });

  it("keeps the last ten digits when a long number is moved to India", () => {
    const kept = normalizePhoneDigits("447911123456789", "United Kingdom");
    expect(kept).toBe("447911123456789");
    expect(normalizePhoneDigits(kept, "India")).toBe("1123456789");
  });

  it.each([
    ["9876543210", "India", true],
    ["987654", "India", false],
    ["98765432101", "India", false],
    ["4155550134", "United States", true],
    ["0312345678", "Japan", true],
    ["09012345678", "Japan", true],
    ["1234567", "Other", true],
    ["123456", "Germany", false],
    ["12345a7", "Other", false],
  ])("isValidLocalPhone(%s, %s) is %s", (digits, country, valid) => {
    expect(isValidLocalPhone(digits, country)).toBe(valid);
  });

  it.each([
    ["India", undefined, "+91"],
    ["Other", undefined, "+"],
    ["Atlantis", undefined, "+"],
    ["Japan", () => "+81", "+81"],
    ["Germany", () => "49", "+49"],
    ["India", () => "", "+91"],
  ])("phoneCodeFor(%s) is %s", (country, dataSet, code) => {
    expect(phoneCodeFor(country, dataSet)).toBe(code);
  });

  it.each([
    ["Station Rd 4 K", false],
    ["Lakeview Arcade12", false],
    ["Shop 4 Stn Rd.", false],
    ["Shop 4, Station Road", true],
    ["  Shop   4,\n Station   Road  ", true],
  ])("isCompleteAddress(%j) is %s", (text, complete) => {
    expect(isCompleteAddress(text)).toBe(complete);
  });

  it.each([
    ["India", "Pune", "Goa", "Pune is in Maharashtra, not Goa. Select the correct state or city."],
    ["India", "Pune", "Maharashtra", ""],
    ["India", "Titwala", "Goa", ""],
    ["India", "Other", "Goa", ""],
    ["India", "Pune", "", ""],
    ["United States", "Pune", "Goa", ""],
  ])("indiaCityStateProblem(%s, %s, %s)", (country, city, state, problem) => {
    expect(indiaCityStateProblem(country, city, state)).toBe(problem);
  });
});
