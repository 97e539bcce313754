import { describe, expect, it, vi } from "vitest";
import { lazyDomain } from "./lazyDomain";
import { storage } from "./storage";

type Counter = { read: (id: string) => Promise<string>; write: (id: string) => Promise<void> };

function counterDomain(code: Counter) {
  const load = vi.fn(async () => code);
  return { load, domain: lazyDomain<Counter>()(load, ["read", "write"]) };
}

describe("lazyDomain", () => {
  it("loads the domain once for every call, the first ones included, and calls its own functions", async () => {
    const code: Counter = { read: async (id) => `row ${id}`, write: async () => {} };
    const { load, domain } = counterDomain(code);
    expect(load).not.toHaveBeenCalled();
    const first = await Promise.all([domain.operations.read("a"), domain.operations.read("b")]);
    expect(first).toEqual(["row a", "row b"]);
    // Looked up at call time: a spy on the domain's object sees the call.
    const write = vi.spyOn(code, "write");
    await domain.operations.write("c");
    await domain.load();
    expect(write).toHaveBeenCalledWith("c");
    expect(load).toHaveBeenCalledTimes(1);
  });

  it("fails the call whose load failed, and loads again on the next", async () => {
    const code: Counter = { read: async (id) => id, write: async () => {} };
    const load = vi
      .fn<() => Promise<Counter>>()
      .mockRejectedValueOnce(new Error("chunk missing"))
      .mockResolvedValue(code);
    const domain = lazyDomain<Counter>()(load, ["read", "write"]);
    await expect(domain.operations.read("x")).rejects.toThrow("chunk missing");
    await expect(domain.operations.read("y")).resolves.toBe("y");
    expect(load).toHaveBeenCalledTimes(2);
  });

  it("passes the domain's own failures through", async () => {
    const { domain } = counterDomain({
      read: async () => {
        throw new Error("Booking not found.");
      },
      write: async () => {},
    });
    await expect(domain.operations.read("z")).rejects.toThrow("Booking not found.");
  });
});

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
    expect(Object.keys(storage).sort()).toEqual([...names].sort());
    for (const name of names) expect(typeof storage[name as keyof typeof storage]).toBe("function");
  });
});
