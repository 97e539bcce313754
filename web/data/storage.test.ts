import { describe, expect, it } from "vitest";
import { laterStorage } from "./laterStorage";
import { preloadStorage, startStorage, storage } from "./storage";

describe("storage", () => {
  it("offers every operation of every domain, under names no two domains share", async () => {
    const files = import.meta.glob<Record<string, unknown>>([
      "./storage/*.ts",
      "!./storage/*.test.ts",
    ]);
    const domains: [string, string[]][] = [];
    for (const [file, load] of Object.entries(files)) {
      const module = await load();
      for (const [name, value] of Object.entries(module)) {
        if (name.endsWith("Storage") && typeof value === "object" && value !== null) {
          domains.push([`${file} ${name}`, Object.keys(value)]);
        }
      }
    }
    const names = domains.flatMap(([, operations]) => operations);
    expect(new Set(names).size).toBe(names.length);
    // Each domain in one part only, so a later one cannot hide a start one.
    const parts = [...Object.keys(startStorage), ...Object.keys(laterStorage)];
    expect(parts.sort()).toEqual([...names].sort());
    await preloadStorage();
    expect(Object.keys(storage).sort()).toEqual([...names].sort());
    for (const name of names) expect(typeof storage[name as keyof typeof storage]).toBe("function");
  });
});
