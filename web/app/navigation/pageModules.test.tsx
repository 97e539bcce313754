// @vitest-environment jsdom
import { QueryClient } from "@tanstack/react-query";
import { afterEach, describe, expect, it, vi } from "vitest";
import { pageModule, preloadPages } from "./pageModules";

const Page = () => null;

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("pageModule", () => {
  it("draws a page whose code is there as the page itself, without the lazy step", async () => {
    const module = pageModule({ load: async () => ({ Page }), pick: (m) => m.Page });
    await module.preload();
    expect(module.component()).toBe(Page);
  });

  it("keeps drawing the lazy page once it was drawn before the code came, so nothing mounts again", async () => {
    const module = pageModule({ load: async () => ({ Page }), pick: (m) => m.Page });
    const first = module.component();
    expect(first).not.toBe(Page);
    await module.preload();
    expect(module.component()).toBe(first);
  });

  it("loads the code once however often it is asked for, and again after a failed load", async () => {
    let loads = 0;
    const module = pageModule({
      load: async () => {
        loads += 1;
        if (loads === 1) throw new Error("chunk missing");
        return { Page };
      },
      pick: (m) => m.Page,
    });
    await expect(module.preload()).rejects.toThrow("chunk missing");
    await Promise.all([module.preload(), module.preload()]);
    await module.preload();
    expect(loads).toBe(2);
    expect(module.component()).toBe(Page);
  });

  it("starts a page's reads ahead only once its code is there, and only for a page that names them", async () => {
    const client = new QueryClient();
    const read: string[] = [];
    const module = pageModule({
      load: async () => ({ Page, name: "reports" }),
      pick: (m) => m.Page,
      readAhead: (m, into) => {
        expect(into).toBe(client);
        read.push(m.name);
      },
    });
    const without = pageModule({ load: async () => ({ Page }), pick: (m) => m.Page });
    module.readAhead(client);
    expect(read).toEqual([]);
    await Promise.all([module.preload(), without.preload()]);
    module.readAhead(client);
    without.readAhead(client);
    expect(read).toEqual(["reports"]);
  });
});

describe("preloadPages", () => {
  it("loads each page's parts before it, and goes on past a page whose code fails to load", async () => {
    vi.useFakeTimers();
    const warned = vi.spyOn(console, "warn").mockImplementation(() => {});
    const loaded: string[] = [];
    const step =
      (name: string, fails = false) =>
      async () => {
        if (fails) throw new Error(`${name} chunk missing`);
        loaded.push(name);
        return { Page };
      };
    const page = (name: string, fails = false, parts: string[] = []) =>
      pageModule({
        load: step(name, fails),
        pick: (m) => m.Page,
        parts: parts.map((part) => step(part)),
      });
    const ahead = preloadPages({
      history: page("history"),
      food: page("food", true),
      analytics: page("analytics", false, ["shapes", "axes"]),
      settings: page("settings"),
    });
    // A pause before each page's code, its parts first.
    await vi.advanceTimersByTimeAsync(150);
    expect(loaded).toEqual(["history"]);
    await vi.runAllTimersAsync();
    await ahead;
    expect(loaded).toEqual(["history", "shapes", "axes", "analytics", "settings"]);
    expect(warned).toHaveBeenCalledWith("Could not load the food page ahead:", expect.any(Error));
  });
});
