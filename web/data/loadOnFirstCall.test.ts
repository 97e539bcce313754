import { describe, expect, it, vi } from "vitest";
import { loadOnFirstCall } from "./loadOnFirstCall";

type Now = { who: () => Promise<string> };
type Later = { read: (id: string) => Promise<string>; write: (id: string) => Promise<void> };

function parts(later: Later, load = vi.fn(async () => later)) {
  const now: Now = { who: async () => "ravi" };
  return { load, domains: loadOnFirstCall<Now, Later>(now, load) };
}

describe("loadOnFirstCall", () => {
  it("loads the later part once for every call, the first ones included, and calls its own functions", async () => {
    const later: Later = { read: async (id) => `row ${id}`, write: async () => {} };
    const { load, domains } = parts(later);
    const { operations } = domains;
    await expect(operations.who()).resolves.toBe("ravi");
    expect(load).not.toHaveBeenCalled();
    const first = await Promise.all([operations.read("a"), operations.read("b")]);
    expect(first).toEqual(["row a", "row b"]);
    // Looked up at call time: a spy on the later part's object sees the call.
    const write = vi.spyOn(later, "write");
    await operations.write("c");
    await domains.load();
    expect(write).toHaveBeenCalledWith("c");
    expect(load).toHaveBeenCalledTimes(1);
  });

  it("fails the calls whose load failed, and loads again on the next", async () => {
    const later: Later = { read: async (id) => id, write: async () => {} };
    const load = vi
      .fn<() => Promise<Later>>()
      .mockRejectedValueOnce(new Error("chunk missing"))
      .mockResolvedValue(later);
    const { operations } = parts(later, load).domains;
    const failed = [operations.read("x"), operations.write("x")];
    await expect(failed[0]).rejects.toThrow("chunk missing");
    await expect(failed[1]).rejects.toThrow("chunk missing");
    await expect(operations.read("y")).resolves.toBe("y");
    expect(load).toHaveBeenCalledTimes(2);
  });

  it("passes the later part's own failures through", async () => {
    const { operations } = parts({
      read: async () => {
        throw new Error("Booking not found.");
      },
      write: async () => {},
    }).domains;
    await expect(operations.read("z")).rejects.toThrow("Booking not found.");
  });

  it("is no promise to an await, and has exactly both parts' operations once loaded", async () => {
    const { load, domains } = parts({ read: async (id) => id, write: async () => {} });
    const { operations } = domains;
    expect(await Promise.resolve(operations)).toBe(operations);
    expect(load).not.toHaveBeenCalled();
    await domains.load();
    expect(Object.keys({ ...operations }).sort()).toEqual(["read", "who", "write"]);
    expect((operations as Record<string, unknown>)["erase"]).toBeUndefined();
    expect("erase" in operations).toBe(false);
  });

  it("rejects a name the later part turns out not to have", async () => {
    const { operations } = parts({ read: async (id) => id, write: async () => {} }).domains;
    const unknown = (operations as unknown as Record<string, () => Promise<unknown>>)["erase"]!;
    await expect(unknown()).rejects.toThrow("There is no operation named erase.");
  });

  it("lets a test stand in for a later operation before it has loaded, and restores it", async () => {
    const { operations } = parts({
      read: async (id) => `row ${id}`,
      write: async () => {},
    }).domains;
    const read = vi.spyOn(operations, "read").mockResolvedValue("stand-in");
    await expect(operations.read("a")).resolves.toBe("stand-in");
    read.mockRestore();
    await expect(operations.read("a")).resolves.toBe("row a");
  });
});
