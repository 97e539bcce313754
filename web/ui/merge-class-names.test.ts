import { describe, expect, it } from "vitest";
import { mergeClassNames } from "./merge-class-names";

describe("mergeClassNames", () => {
  it.each([
    [["px-4 py-2", "px-8"], "py-2 px-8"],
    [["rounded-lg", "rounded-md"], "rounded-md"],
    [["bg-primary", "bg-destructive/50"], "bg-destructive/50"],
    // Colour and size of text are different properties.
    [["text-sm text-muted-foreground", "text-primary"], "text-sm text-primary"],
    [["glass", false, null, undefined, "", "glow"], "glass glow"],
  ])("%j gives %j", (values, expected) => {
    expect(mergeClassNames(...values)).toBe(expected);
  });
});
