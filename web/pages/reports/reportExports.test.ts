// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import type { ReportsStats } from "@/data/storage/reports";
import { CSV_HEADER, transactionsCsv, transactionsFileName } from "./exportTransactionsCsv";
import { transactionReportHtml } from "./printTransactionReport";
import { loadVisibleColumns, reportColumns } from "./reportColumns";
import { monthBounds, reportFieldChange, reportParameters } from "./reportPeriod";
import type { TransactionRow } from "./transactionRows";

function transaction(fields: Partial<TransactionRow> = {}): TransactionRow {
  return {
    id: "t1",
    date: "05 Jan 2025, 03:30 pm",
    archivedMs: 0,
    customerName: "Asha",
    seats: ["PC-1"],
    seatDetails: [{ seat: "PC-1", duration: "1h 0m", bookingId: "t1" }],
    duration: "1h 0m",
    sessionPrice: 199.6,
    foodAmount: 0,
    totalAmount: 199.6,
    cashAmount: 199.6,
    upiAmount: 0,
    cardAmount: 0,
    paymentMethod: "Cash",
    paymentStatus: "paid",
    type: "Individual",
    discountApplied: null,
    bonusHoursApplied: null,
    bookingIds: ["t1"],
    ...fields,
  };
}

/** A minimal RFC 4180 reader: fields of each line. */
function parseCsv(text: string): string[][] {
  const lines: string[][] = [];
  let fields: string[] = [];
  let field = "";
  let quoted = false;
  for (let i = 0; i < text.length; i += 1) {
    const ch = text[i]!;
    if (quoted) {
      if (ch === '"' && text[i + 1] === '"') {
        field += '"';
        i += 1;
      } else if (ch === '"') quoted = false;
      else field += ch;
    } else if (ch === '"') quoted = true;
    else if (ch === ",") {
      fields.push(field);
      field = "";
    } else if (ch === "\n") {
      lines.push([...fields, field]);
      fields = [];
      field = "";
    } else field += ch;
  }
  lines.push([...fields, field]);
  return lines;
}

describe("transactions CSV", () => {
  it("writes 14 fields a line, guarded and quoted texts, whole rupees and fixed dashes", () => {
    const csv = transactionsCsv([
      transaction({ customerName: `=HYPERLINK("x"),"Ravi"` }),
      transaction({
        id: "t2",
        customerName: "-5 refund",
        seatDetails: [],
        seats: [],
        paymentMethod: null,
        paymentStatus: "",
        discountApplied: "+10%",
      }),
    ]);
    expect(csv.startsWith("\uFEFF")).toBe(false);
    expect(csv.endsWith("\n")).toBe(false);
    const [header, first, second] = parseCsv(csv);
    expect(csv.split("\n")[0]).toBe(CSV_HEADER.join(","));
    expect(header).toHaveLength(14);
    expect(first).toEqual([
      "05 Jan 2025, 03:30 pm",
      `'=HYPERLINK("x"),"Ravi"`,
      "Individual",
      "PC-1 (1h 0m)",
      "200",
      "0",
      "-",
      "-",
      "Cash",
      "200",
      "0",
      "0",
      "200",
      "paid",
    ]);
    expect(second).toHaveLength(14);
    expect(second!.slice(1, 9)).toEqual([
      "'-5 refund",
      "Individual",
      "-",
      "200",
      "0",
      "'+10%",
      "-",
      "-",
    ]);
    expect(second![13]).toBe("-");
  });

  it("names the file after the period and the UTC date", () => {
    // 00:10 in Kolkata is still the 4th in UTC.
    expect(transactionsFileName("weekly", new Date("2025-01-05T00:10:00+05:30"))).toBe(
      "transactions_report_weekly_2025-01-04.csv",
    );
  });
});

describe("print document", () => {
  const stats: ReportsStats = {
    totalRevenue: 12345,
    totalFoodRevenue: 0,
    totalSessions: 3,
    avgSessionMinutes: 60,
  };

  it("escapes record and user texts, the title and seat badges included", () => {
    const markup = "<img src=x onerror=alert(1)>";
    const html = transactionReportHtml({
      rows: [
        transaction({
          customerName: markup,
          seatDetails: [{ seat: "<b>PC</b>", duration: "1h", bookingId: "t1" }],
        }),
      ],
      stats,
      userName: "<script>x</script>",
      periodLabel: "Today's",
      now: new Date("2025-01-05T10:00:00Z"),
    });
    const doc = new DOMParser().parseFromString(html, "text/html");
    expect(doc.title).toBe("<script>x</script> - Transaction Report");
    expect(doc.querySelectorAll("img, b, script")).toHaveLength(0);
    expect(doc.querySelectorAll("th")).toHaveLength(13);
    expect(doc.querySelector("tbody strong")?.textContent).toBe(markup);
    expect(doc.querySelector(".seat")?.textContent).toBe("<b>PC</b> (1h)");
    expect(doc.body.textContent).toContain(
      "This report contains 1 transaction(s) for today's period",
    );
    expect([...doc.querySelectorAll("th")].map((th) => th.textContent)).not.toContain("Card");
  });

  it("falls back to Admin and ₹0 without a user or figures", () => {
    const html = transactionReportHtml({
      rows: [],
      stats: undefined,
      userName: null,
      periodLabel: "This Week's",
      now: new Date(),
    });
    const doc = new DOMParser().parseFromString(html, "text/html");
    expect(doc.title).toBe("Admin - Transaction Report");
    expect(doc.querySelector(".stat .value")?.textContent).toBe("₹0");
  });
});

describe("periods", () => {
  it.each([
    ["2025-02", "2025-02-01", "2025-02-28"],
    ["2024-02", "2024-02-01", "2024-02-29"],
    ["2000-02", "2000-02-01", "2000-02-29"],
    ["1900-02", "1900-02-01", "1900-02-28"],
    ["2025-12", "2025-12-01", "2025-12-31"],
    ["2025-04", "2025-04-01", "2025-04-30"],
  ])("%s runs from %s to %s", (month, startDate, endDate) => {
    expect(monthBounds(month)).toEqual({ startDate, endDate });
  });

  it("sends dates only for a complete weekly range or a chosen month", () => {
    expect(reportParameters("weekly", "2025-01-06", "", "")).toEqual({ period: "weekly" });
    expect(reportParameters("weekly", "2025-01-06", "2025-01-12", "")).toEqual({
      period: "weekly",
      startDate: "2025-01-06",
      endDate: "2025-01-12",
    });
    expect(reportParameters("daily", "2025-01-06", "2025-01-12", "2025-02")).toEqual({
      period: "daily",
    });
    expect(reportParameters("monthly", "", "", "2025-13")).toEqual({ period: "monthly" });
  });
});

describe("a report date field as it is typed", () => {
  it.each<[string, "date" | "month", string, boolean, string | null]>([
    ["a whole month", "month", "2026-12", false, "2026-12"],
    ["a year at its first digit", "month", "0002-12", false, null],
    ["a year at its third digit", "month", "0202-12", false, null],
    ["a year before the first", "month", "1999-12", false, null],
    ["a year after the last", "month", "2101-01", false, null],
    ["the last month taken", "month", "2100-12", false, "2100-12"],
    ["a part still blank", "month", "", true, null],
    ["emptied", "month", "", false, ""],
    ["a month typed into a plain text field", "month", "2026-1", false, null],
    ["a whole day", "date", "2026-12-14", false, "2026-12-14"],
    ["the first day taken", "date", "2000-01-01", false, "2000-01-01"],
    ["a day's year at its second digit", "date", "0020-12-14", false, null],
    ["no such day", "date", "2026-02-30", false, null],
    ["a month where a day is asked", "date", "2026-12", false, null],
    ["a day where a month is asked", "month", "2026-12-14", false, null],
  ])("%s", (_name, field, value, partlyFilled, read) => {
    expect(reportFieldChange(field, value, partlyFilled)).toBe(read);
  });
});

describe("stored column choice", () => {
  const defaults = reportColumns.filter((c) => c.defaultVisible).map((c) => c.id);
  it.each<[string, string | null, string[]]>([
    ["nothing stored", null, defaults],
    ["unreadable", "{not json", defaults],
    ["not a list", '{"a":1}', defaults],
    ["Hide All brings the defaults back at load", "[]", defaults],
    [
      "stored order first, unknown ids dropped, missing defaults appended",
      '["duration","gone","total"]',
      ["duration", "total", ...defaults.filter((id) => id !== "total")],
    ],
  ])("%s", (_name, stored, visible) => {
    expect(loadVisibleColumns(stored, reportColumns)).toEqual(visible);
  });
});
