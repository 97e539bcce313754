// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import type { Expense } from "@/data/records";
import {
  buildExpenseReport,
  expensesCsv,
  expensesCsvFileName,
  openPrintWindow,
} from "./expenseExport";

// The unit tests run in Asia/Kolkata (UTC+5:30).
const expense = (changes: Partial<Expense>): Expense => ({
  id: "a",
  category: "Supplies",
  description: "Paper",
  amount: "100",
  date: new Date("2025-01-05T12:00:00+05:30"),
  createdAt: new Date("2025-01-05T12:00:00+05:30"),
  ...changes,
});

describe("expenses CSV", () => {
  it("quotes dates and texts, doubles inner quotes and guards formulas", () => {
    const csv = expensesCsv([
      expense({ description: "=SUM(A1)" }),
      expense({ category: `Odd "cat"`, description: `He said "hi"`, amount: "250.5" }),
      expense({ category: "-Other", description: "two\nlines", amount: "lots" }),
    ]);
    expect(csv).toBe(
      [
        "Date,Category,Description,Amount (₹)",
        `"Jan 05, 2025","Supplies","'=SUM(A1)",100.00`,
        `"Jan 05, 2025","Odd ""cat""","He said ""hi""",250.50`,
        `"Jan 05, 2025","'-Other","two\nlines","lots"`,
      ].join("\n"),
    );
    expect(csv.endsWith("\n")).toBe(false);
    expect(csv.charCodeAt(0)).not.toBe(0xfeff);
  });

  it.each([
    ["just after local midnight", "2025-01-05T00:10:00+05:30", "expenses_2025-01-04.csv"],
    ["at midday", "2025-01-05T12:00:00+05:30", "expenses_2025-01-05.csv"],
  ])("is named from the UTC date %s", (_case, now, name) => {
    expect(expensesCsvFileName(new Date(now))).toBe(name);
  });
});

describe("expenses print view", () => {
  it("writes categories and descriptions as text, with the total", () => {
    const html = buildExpenseReport(
      [
        expense({ description: "<img src=x onerror=alert(1)>", category: "<i>Rent</i>" }),
        expense({ description: `Tom & Jerry's "tea"`, amount: "250.5" }),
      ],
      350.5,
      new Date("2025-01-05T12:00:00+05:30"),
    );
    const doc = new DOMParser().parseFromString(html, "text/html");
    expect(doc.title).toBe("Expense Report");
    expect(doc.querySelectorAll("img, i, script")).toHaveLength(0);
    const rows = Array.from(doc.querySelectorAll("tbody tr"), (row) =>
      Array.from(row.children, (cell) => cell.textContent),
    );
    expect(rows).toEqual([
      ["Jan 05, 2025", "<i>Rent</i>", "<img src=x onerror=alert(1)>", "₹100.00"],
      ["Jan 05, 2025", "Supplies", `Tom & Jerry's "tea"`, "₹250.50"],
    ]);
    expect(doc.querySelector(".total")?.textContent).toBe("₹350.50");
    expect(doc.querySelector(".generated")?.textContent).toBe(
      `Generated on ${new Date("2025-01-05T12:00:00+05:30").toLocaleDateString()}`,
    );
  });
});

describe("print window", () => {
  afterEach(() => {
    vi.useRealTimers();
    document.body.innerHTML = "";
  });

  it("reports a refused window", () => {
    const opener = { open: () => null } as unknown as Window;
    expect(openPrintWindow("<p>x</p>", opener)).toBe(false);
  });

  // A frame's window stands in for the new window; its frames and the
  // opener's timers run when the test says.
  function printView() {
    const frame = document.createElement("iframe");
    document.body.appendChild(frame);
    const popup = frame.contentWindow!;
    const frames: (() => void)[] = [];
    const print = vi.fn();
    const close = vi.fn();
    Object.assign(popup, {
      print,
      close,
      focus: vi.fn(),
      requestAnimationFrame: (draw: () => void) => frames.push(draw),
    });
    const timers: { run: () => void; ms: number }[] = [];
    const opener = {
      open: () => popup,
      setTimeout: (run: () => void, ms: number) => timers.push({ run, ms }),
    } as unknown as Window;
    const nextFrame = () => frames.splice(0).forEach((draw) => draw());
    const runTimer = (ms: number) => timers.find((t) => t.ms === ms)!.run();
    return { popup, print, close, timers, opener, nextFrame, runTimer };
  }

  it.each([
    {
      how: "once the loaded document has been drawn, two frames on",
      draw: (view: ReturnType<typeof printView>) => {
        view.nextFrame();
        expect(view.print).not.toHaveBeenCalled();
        view.nextFrame();
      },
    },
    {
      how: "a second after loading when the window draws no frames",
      draw: (view: ReturnType<typeof printView>) => view.runTimer(1000),
    },
  ])("prints $how, and closes 100 ms later", async ({ draw }) => {
    const view = printView();
    const html = "<!DOCTYPE html><title>Expense Report</title><p>rows</p>";
    expect(openPrintWindow(html, view.opener)).toBe(true);
    await vi.waitFor(() => expect(view.timers.map((t) => t.ms)).toEqual([1000]));
    expect(view.print).not.toHaveBeenCalled();
    draw(view);
    expect(view.print).toHaveBeenCalledTimes(1);
    expect(view.popup.document.title).toBe("Expense Report");
    expect(view.popup.document.body.textContent).toBe("rows");
    expect(view.close).not.toHaveBeenCalled();
    view.runTimer(100);
    expect(view.close).toHaveBeenCalledTimes(1);
    // Whatever comes later (the other way to print, a load event after an
    // early start) does not print again.
    view.nextFrame();
    view.nextFrame();
    view.runTimer(1000);
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(view.print).toHaveBeenCalledTimes(1);
  });
});
