import { QueryClient } from "@tanstack/react-query";
import { describe, expect, it } from "vitest";
import { pageModule } from "./pageModules";

const Page = () => null;

describe("pageModule", () => {
  it("draws a page whose code is there as the page itself, without the lazy step", async () => {
    const module = pageModule(
      async () => ({ Page }),
      (m) => m.Page,
    );
    await module.preload();
    expect(module.component()).toBe(Page);
  });

  it("keeps drawing the lazy page once it was drawn before the code came, so nothing mounts again", async () => {
    const module = pageModule(
      async () => ({ Page }),
      (m) => m.Page,
    );
    const first = module.component();
    expect(first).not.toBe(Page);
    await module.preload();
    expect(module.component()).toBe(first);
  });

  it("loads the code once however often it is asked for, and again after a failed load", async () => {
    let loads = 0;
    const module = pageModule(
      async () => {
        loads += 1;
        if (loads === 1) throw new Error("chunk missing");
        return { Page };
      },
      (m) => m.Page,
    );
    await expect(module.preload()).rejects.toThrow("chunk missing");
    await Promise.all([module.preload(), module.preload()]);
    await module.preload();
    expect(loads).toBe(2);
    expect(module.component()).toBe(Page);
  });

  it("warms a page up once, and only once its code is there", async () => {
    const warmed: string[] = [];
    const module = pageModule(
      async () => ({ Page, name: "analytics" }),
      (m) => m.Page,
      (m) => warmed.push(m.name),
    );
    module.warmUp();
    expect(warmed).toEqual([]);
    await module.preload();
    module.warmUp();
    module.warmUp();
    expect(warmed).toEqual(["analytics"]);
  });

  it("starts a page's reads ahead only once its code is there, and only for a page that names them", async () => {
    const client = new QueryClient();
    const read: string[] = [];
    const module = pageModule(
      async () => ({ Page, name: "reports" }),
      (m) => m.Page,
      undefined,
      (m, into) => {
        expect(into).toBe(client);
        read.push(m.name);
      },
    );
    const without = pageModule(
      async () => ({ Page }),
      (m) => m.Page,
    );
    module.readAhead(client);
    expect(read).toEqual([]);
    await Promise.all([module.preload(), without.preload()]);
    module.readAhead(client);
    without.readAhead(client);
    expect(read).toEqual(["reports"]);
  });
});
