import { describe, expect, it } from "vitest";
import { failedAttemptMessage, secondsLeft } from "./loginAttempts";

describe("failedAttemptMessage", () => {
  it.each([
    ["Invalid username or password", 1, "Invalid username or password. 2 attempts remaining."],
    ["Invalid username or password", 2, "Invalid username or password. 1 attempts remaining."],
    [
      "Database not ready. Please restart the app.",
      1,
      "Database not ready. Please restart the app. 2 attempts remaining.",
    ],
    ["Login failed. Please try again.", 2, "Login failed. Please try again. 1 attempts remaining."],
    [undefined, 1, "Invalid username or password. 2 attempts remaining."],
    ["", 1, "Invalid username or password. 2 attempts remaining."],
    ["Invalid username or password", 3, "Too many failed attempts. Please wait 30 seconds."],
    ["Invalid username or password", 4, "Too many failed attempts. Please wait 30 seconds."],
  ])("%s after %i failures", (error, attempts, message) => {
    expect(failedAttemptMessage(error, attempts)).toBe(message);
  });
});

describe("secondsLeft", () => {
  it.each([
    [30_000, 30],
    [29_001, 30],
    [29_000, 29],
    [1, 1],
    [0, 0],
    [-500, 0],
  ])("%i ms left shows %i", (remaining, shown) => {
    expect(secondsLeft(1_000_000 + remaining, 1_000_000)).toBe(shown);
  });
});
