import { describe, expect, it } from "vitest";
import { checkUsername } from "./userNames";

const CHARACTERS = "Username can only contain letters, numbers, underscores, and hyphens";

describe("the user-name rule", () => {
  it.each([
    ["", "Username must be at least 3 characters"],
    ["  ab  ", "Username must be at least 3 characters"],
    ["a".repeat(51), "Username must be less than 50 characters"],
    ["a".repeat(50), null],
    ["  ravi  ", null],
    ["ravi kumar", CHARACTERS],
    ["ravi.k", CHARACTERS],
    ["Ravi_K-2", null],
    ["9ravi", null],
    // Letters and decimal digits of other scripts are not among A-Z, a-z and 0-9.
    ["राज१२", CHARACTERS],
    ["raj١٢", CHARACTERS],
    ["Ñandú", CHARACTERS],
    ["ravi²", CHARACTERS],
  ])("user name %j: %s", (name, message) => {
    expect(checkUsername(name)).toBe(message);
  });
});
