import { describe, expect, it, vi } from "vitest";
import { bookingLengthMinutes, extensionMinutes } from "./sessionLength";

describe("bookingLengthMinutes", () => {
  it.each([
    ["3 hours", 180],
    ["1 hour 30 mins", 90],
    ["30 mins", 30],
    ["1.5 hours", 90],
    ["45", 60],
    ["", 60],
  ])("%j lasts %d minutes", (label, minutes) => {
    expect(bookingLengthMinutes(label)).toBe(minutes);
  });
});

describe("extensionMinutes", () => {
  it.each([
    ["30 mins", 30],
    ["1 hour", 60],
    ["0 hour 45 mins", 45],
    ["2 Hours 30 Minutes", 150],
    ["1.5 hrs.", 90],
    ["1 hr 15 min.", 75],
    ["  90 minutes ", 90],
    ["0.33 hours", 20],
  ])("%j adds %d minutes", (label, minutes) => {
    expect(extensionMinutes(label)).toBe(minutes);
  });

  it("adds an hour, with a warning, for a label it cannot read", () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    expect(extensionMinutes("a while")).toBe(60);
    expect(warn).toHaveBeenCalledWith(
      'Could not parse duration: "a while", defaulting to 60 minutes',
    );
    warn.mockRestore();
  });
});
