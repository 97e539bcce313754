import { describe, expect, it } from "vitest";
import { createE2ESession } from "../harness/e2e-session";
import { databaseAddress, selectRows } from "../harness/seed";

// The page in desktop mode: the host's bridge object is there before the
// page's scripts run, and its commands are answered by the real SQL bridge.

const e2e = createE2ESession({ mode: "desktop" });

type HostWindow = Window & {
  __KORVINEL_HOST__?: { invoke(cmd: string, args?: Record<string, unknown>): Promise<unknown> };
  __KORVINEL_IPC__?: unknown;
};

describe("desktop mode", () => {
  it("gives the page the bridge object under both names, without the user-agent marker", async () => {
    await e2e.goto("/");
    const seen = await e2e.page.evaluate(() => {
      const w = window as HostWindow;
      return {
        invoke: typeof w.__KORVINEL_HOST__?.invoke,
        sameObject: w.__KORVINEL_HOST__ === w.__KORVINEL_IPC__,
        userAgent: navigator.userAgent,
      };
    });
    expect(seen).toMatchObject({ invoke: "function", sameObject: true });
    expect(seen.userAgent).not.toContain("KorvinelHost");
  });

  it("answers the page's SQL commands from the driver's database", async () => {
    await e2e.goto("/");
    const before = e2e.bridge.calls.length;
    const answers = await e2e.page.evaluate(async (db) => {
      const host = (window as HostWindow).__KORVINEL_HOST__!;
      const loaded = await host.invoke("plugin:sql|load", { db });
      const written = await host.invoke("plugin:sql|execute", {
        db,
        query:
          "INSERT INTO expenses (id, category, description, amount, date) VALUES ($1, $2, $3, $4, $5)",
        values: ["e2e-expense", "supplies", "mouse pads", 450, "2026-12-15"],
      });
      const rows = await host.invoke("plugin:sql|select", {
        db,
        query: "SELECT description, amount FROM expenses WHERE id = $1",
        values: ["e2e-expense"],
      });
      let failure: unknown = null;
      await host
        .invoke("plugin:sql|select", { db, query: "SELECT * FROM no_such_table", values: [] })
        .catch((e) => {
          failure = e;
        });
      return { loaded, written, rows, failure };
    }, databaseAddress);

    expect(answers.loaded).toBe(databaseAddress);
    expect(answers.written).toEqual([1, expect.any(Number)]);
    // A number bound into a TEXT column comes back in SQLite's real-number form.
    expect(answers.rows).toEqual([{ description: "mouse pads", amount: "450.0" }]);
    // The host bridge rejects with the error text itself, not an Error object.
    expect(typeof answers.failure).toBe("string");
    expect(answers.failure).toMatch(/^error returned from database: \(code: \d+\) .*no such table/);

    // The same row is in the file the test process reads through the driver.
    expect(
      await selectRows(e2e.driver, "SELECT category FROM expenses WHERE id = $1", ["e2e-expense"]),
    ).toEqual([{ category: "supplies" }]);
    // The page's own start sequence talks to the bridge too; keep to ours.
    const ours = e2e.bridge.calls
      .slice(before)
      .filter((c) => /expenses|no_such_table/.test(String(c.args.query)));
    expect(ours.map((c) => [c.cmd, c.ok])).toEqual([
      ["plugin:sql|execute", true],
      ["plugin:sql|select", true],
      ["plugin:sql|select", false],
    ]);
  });

  it("hands a reply of many rows to the page whole, online and offline", async () => {
    await e2e.goto("/");
    // Well above what crosses the binding inline; non-ASCII text included.
    const query =
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) " +
      "SELECT i, 'Café ₹' || i || ' 🎮' || printf('%.40c', 'x') AS label FROM n";
    const read = () =>
      e2e.page.evaluate(
        async ({ db, query }) => {
          const rows = (await (window as HostWindow).__KORVINEL_HOST__!.invoke(
            "plugin:sql|select",
            { db, query, values: [] },
          )) as { i: number; label: string }[];
          return { count: rows.length, first: rows[0], last: rows[rows.length - 1] };
        },
        { db: databaseAddress, query },
      );
    const expected = {
      count: 5000,
      first: { i: 1, label: `Café ₹1 🎮${"x".repeat(40)}` },
      last: { i: 5000, label: `Café ₹5000 🎮${"x".repeat(40)}` },
    };
    expect(await read()).toEqual(expected);
    const call = e2e.bridge.calls.find((c) => c.args.query === query)!;
    expect(call.ok).toBe(true);
    expect((call.result as unknown[]).length).toBe(5000);

    await e2e.context.setOffline(true);
    try {
      expect(await read()).toEqual(expected);
    } finally {
      await e2e.context.setOffline(false);
    }
  });

  it("records shell opens without running them and refuses commands the host does not have", async () => {
    await e2e.goto("/");
    const outcome = await e2e.page.evaluate(async () => {
      const host = (window as HostWindow).__KORVINEL_HOST__!;
      const opened = await host.invoke("plugin:shell|open", { path: "https://maps.example/cafe" });
      const refused = await host.invoke("plugin:fs|read", { path: "/etc/passwd" }).then(
        () => "answered",
        (e: unknown) => e,
      );
      return { opened, refused };
    });
    expect(outcome.opened).toBeNull();
    expect(outcome.refused).toMatch(/not allowed/);
    expect(e2e.bridge.shellOpens).toContain("https://maps.example/cafe");
  });

  it('answers "/api/health" and page routes with the start document and status 200', async () => {
    await e2e.goto("/");
    const answers = await e2e.page.evaluate(async () => {
      const out: Array<[string, number, string | null, boolean]> = [];
      for (const p of ["/api/health", "/settings", "/attached_assets/korvinel_logo.png"]) {
        const res = await fetch(p);
        out.push([
          p,
          res.status,
          res.headers.get("content-type"),
          (await res.text()).includes('id="root"'),
        ]);
      }
      return out;
    });
    for (const [p, status, type, isStartDocument] of answers) {
      expect({ p, status, isStartDocument }).toEqual({ p, status: 200, isStartDocument: true });
      expect(type).toContain("text/html");
    }
    const reload = await e2e.goto("/bookings");
    expect(reload?.status()).toBe(200);
  });

  it("catches requests to foreign hosts and uncaught page errors", async () => {
    await e2e.goto("/");
    await e2e.page.evaluate(async () => {
      await fetch("https://directory.example/api/directory/heartbeat", { method: "POST" }).catch(
        () => null,
      );
      setTimeout(() => {
        throw new Error("thrown by the page");
      }, 0);
    });
    await expect.poll(() => e2e.pageErrors.length).toBe(1);
    expect(e2e.violations()).toMatch(
      /foreign host: POST https:\/\/directory\.example\/api\/directory\/heartbeat/,
    );
    expect(e2e.violations()).toMatch(/uncaught page error: .*thrown by the page/);
    // Both were provoked on purpose; clear them so this test itself passes.
    e2e.resetRecords();
  });
});
