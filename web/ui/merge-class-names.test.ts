import { afterEach, describe, expect, it, vi } from "vitest";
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

describe("class merging loaded on demand", () => {
  afterEach(() => {
    vi.doUnmock("tailwind-merge");
    vi.resetModules();
  });

  it("joins classes unmerged until it loads; a failed load fails and the next call loads it", async () => {
    let loads = 0;
    vi.doMock("tailwind-merge", async (original) => {
      loads += 1;
      if (loads === 1) throw new Error("chunk missing");
      return original();
    });
    vi.resetModules();
    const fresh = await import("./merge-class-names");
    expect(fresh.mergeClassNames("px-4", "px-8")).toBe("px-4 px-8");
    await expect(fresh.loadClassMerging()).rejects.toThrow();
    expect(fresh.mergeClassNames("px-4", "px-8")).toBe("px-4 px-8");
    await fresh.loadClassMerging();
    expect(fresh.mergeClassNames("px-4", "px-8")).toBe("px-8");
    expect(loads).toBe(2);
  });
});
