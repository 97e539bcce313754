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

  it("prints once the document has loaded and closes 100 ms later", async () => {
    // A frame's window stands in for the new window.
    const frame = document.createElement("iframe");
    document.body.appendChild(frame);
    const popup = frame.contentWindow!;
    const print = vi.fn();
    const close = vi.fn();
    Object.assign(popup, { print, close, focus: vi.fn() });
    const timers: { run: () => void; ms: number }[] = [];
    const opener = {
      open: () => popup,
      setTimeout: (run: () => void, ms: number) => timers.push({ run, ms }),
    } as unknown as Window;

    expect(openPrintWindow("<!DOCTYPE html><title>Expense Report</title><p>rows</p>", opener)).toBe(
      true,
    );
    await vi.waitFor(() => expect(print).toHaveBeenCalledTimes(1));
    expect(popup.document.title).toBe("Expense Report");
    expect(popup.document.body.textContent).toBe("rows");
    expect(close).not.toHaveBeenCalled();
    expect(timers.map((t) => t.ms)).toEqual([100]);
    timers[0]!.run();
    expect(close).toHaveBeenCalledTimes(1);
    // The load event after an early print does not print again.
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(print).toHaveBeenCalledTimes(1);
  });
});
