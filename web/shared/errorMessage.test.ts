import { describe, expect, it } from "vitest";
import { errorMessage } from "./errorMessage";

describe("errorMessage", () => {
  it.each([
    ["an error's message", new Error("Disk full"), "Disk full"],
    ["a thrown text", "Seat taken", "Seat taken"],
    ["an error without a message", new Error(""), "Try again"],
    ["an empty text", "", "Try again"],
    ["anything else", { code: 5 }, "Try again"],
    ["nothing", undefined, "Try again"],
  ])("%s", (_name, error, message) => {
    expect(errorMessage(error, "Try again")).toBe(message);
  });

  it("says nothing without a fallback", () => {
    expect(errorMessage(null)).toBe("");
  });
});
