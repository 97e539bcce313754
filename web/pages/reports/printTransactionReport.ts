// The transaction report as one printable document, written into a hidden
// frame and handed to the print dialog. Every text from records or from the
// signed-in user is escaped.

import { escapeHtml, printFromHiddenFrame } from "@/shared/exportFormat";
import type { ReportsStats } from "@/data/storage/reports";
import type { TransactionRow } from "./transactionRows";

export const PRINT_FRAME_ID = "print-frame";
export const PRINT_DELAY_MS = 500;
export const FRAME_REMOVAL_MS = 2000;

export interface PrintReportInput {
  rows: readonly TransactionRow[];
  stats: ReportsStats | null | undefined;
  userName: string | null | undefined;
  periodLabel: string;
  now: Date;
}

const grouped = (n: number) => n.toLocaleString();
const whole = (n: number) => `₹${Math.round(n)}`;
const aboveZero = (n: number) => (n > 0 ? whole(n) : "-");
const orDash = (value: string | null | undefined) => (value ? escapeHtml(value) : "-");

const headerDate = (now: Date) =>
  new Intl.DateTimeFormat("en-IN", {
    dateStyle: "full",
    timeStyle: "short",
    timeZone: "Asia/Kolkata",
  }).format(now);

function statusClass(status: string): string {
  const lower = status.toLowerCase();
  if (lower === "paid") return "status-paid";
  if (lower === "pending") return "status-pending";
  return "status-partial";
}

const STYLE = `
@page { size: A4 landscape; margin: 12mm; }
* { box-sizing: border-box; }
body { font-family: Arial, Helvetica, sans-serif; color: #1f2937; margin: 0; }
.header { display: flex; justify-content: space-between; align-items: flex-start; background: #fff;
  border-bottom: 3px solid #263b63; padding-bottom: 8px; margin-bottom: 10px; }
.brand { font-size: 24px; font-weight: bold; color: #263b63; }
.sub { font-size: 11px; color: #6b7280; }
.meta { text-align: right; font-size: 11px; }
.title { font-size: 16px; font-weight: bold; margin: 8px 0 12px; }
.stats { display: flex; gap: 10px; margin-bottom: 12px; }
.stat { flex: 1; background: #f3f4f6; border-radius: 6px; padding: 8px 10px; }
.stat .label { font-size: 10px; color: #6b7280; }
.stat .value { font-size: 16px; font-weight: bold; }
table { width: 100%; border-collapse: collapse; font-size: 9px; }
thead { display: table-header-group; }
th { background: #263b63; color: #fff; text-transform: uppercase; font-size: 8px; padding: 5px 4px; text-align: left; }
td { padding: 4px; border-bottom: 1px solid #e5e7eb; vertical-align: top; }
tr { page-break-inside: avoid; break-inside: avoid; }
tbody tr:nth-child(even) { background: #f9fafb; }
.right { text-align: right; }
.total { font-weight: bold; color: #7c3aed; }
.seat { display: inline-block; background: #ede9fe; color: #5b21b6; border-radius: 4px; padding: 1px 4px; margin: 1px; }
.status { display: inline-block; border-radius: 4px; padding: 1px 5px; font-weight: bold; text-transform: uppercase; }
.status-paid { background: #dcfce7; color: #166534; }
.status-pending { background: #fef3c7; color: #92400e; }
.status-partial { background: #dbeafe; color: #1e40af; }
.summary { display: flex; justify-content: flex-end; gap: 24px; margin-top: 12px; padding: 8px 12px;
  background: #f3f4f6; border-radius: 6px; font-size: 12px; }
.footer { margin-top: 16px; text-align: center; font-size: 10px; color: #6b7280; }
`;

export function transactionReportHtml(input: PrintReportInput): string {
  const { rows, stats, periodLabel, now } = input;
  const user = escapeHtml(input.userName || "Admin");
  const label = escapeHtml(periodLabel);
  const body = rows
    .map((row) => {
      const seats = row.seatDetails
        .map((d) => `<span class="seat">${escapeHtml(`${d.seat} (${d.duration})`)}</span>`)
        .join("");
      const status = row.paymentStatus;
      return `<tr>
<td>${escapeHtml(row.date)}</td>
<td><strong>${escapeHtml(row.customerName)}</strong></td>
<td>${escapeHtml(row.type)}</td>
<td>${seats}</td>
<td class="right">${row.sessionPrice > 0 ? whole(row.sessionPrice) : "-"}</td>
<td class="right">${aboveZero(row.foodAmount)}</td>
<td class="right">${orDash(row.discountApplied)}</td>
<td class="right">${orDash(row.bonusHoursApplied)}</td>
<td class="right">${orDash(row.paymentMethod)}</td>
<td class="right">${aboveZero(row.cashAmount)}</td>
<td class="right">${aboveZero(row.upiAmount)}</td>
<td class="right total">${whole(row.totalAmount)}</td>
<td><span class="status ${status ? statusClass(status) : "status-partial"}">${
        status ? escapeHtml(status.toUpperCase()) : "N/A"
      }</span></td>
</tr>`;
    })
    .join("\n");
  const sum = (pick: (row: TransactionRow) => number) => rows.reduce((s, r) => s + pick(r), 0);
  const headers = [
    ["Date", ""],
    ["Customer", ""],
    ["Type", ""],
    ["Seat/Duration", ""],
    ["Session", "right"],
    ["Food", "right"],
    ["Discount", "right"],
    ["Bonus", "right"],
    ["Payment", "right"],
    ["Cash", "right"],
    ["UPI", "right"],
    ["Total", "right"],
    ["Status", ""],
  ]
    .map(([name, align]) => `<th${align ? ` class="${align}"` : ""}>${name}</th>`)
    .join("");
  return `<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>${user} - Transaction Report</title>
<style>${STYLE}</style>
</head>
<body>
<div class="header">
  <div><div class="brand">Korvinel Gaming</div><div class="sub">Gaming Lounge Management System</div></div>
  <div class="meta"><div>Generated By</div><div><strong>${user}</strong></div><div>${escapeHtml(headerDate(now))}</div></div>
</div>
<div class="title">${label} Transaction Report</div>
<div class="stats">
  <div class="stat"><div class="label">Total Revenue</div><div class="value">₹${grouped(stats?.totalRevenue ?? 0)}</div></div>
  <div class="stat"><div class="label">Total Sessions</div><div class="value">${stats?.totalSessions ?? 0}</div></div>
  <div class="stat"><div class="label">Average Session</div><div class="value">${stats?.avgSessionMinutes ?? 0} min</div></div>
</div>
<table>
<thead><tr>${headers}</tr></thead>
<tbody>
${body}
</tbody>
</table>
<div class="summary">
  <div>Total Cash: <strong>₹${grouped(sum((r) => r.cashAmount))}</strong></div>
  <div>Total UPI: <strong>₹${grouped(sum((r) => r.upiAmount))}</strong></div>
  <div>Grand Total: <strong>₹${grouped(sum((r) => r.totalAmount))}</strong></div>
</div>
<div class="footer">
  <p><strong>Confidential Report</strong></p>
  <p>This report contains ${rows.length} transaction(s) for ${escapeHtml(periodLabel.toLowerCase())} period</p>
  <p>Provided by Korvinel Gaming</p>
</div>
</body>
</html>`;
}

export type PrintOutcome = { ok: true } | { ok: false; title: string; description: string };

export interface PrintCallbacks {
  /** Told once the print dialog was asked for, or why it could not be. */
  onDone: (outcome: PrintOutcome) => void;
}

/**
 * Writes the report into a fresh hidden frame and, after a short wait for
 * its layout, opens the frame's print dialog; the frame goes 2 s later.
 */
export function printTransactionReport(input: PrintReportInput, { onDone }: PrintCallbacks): void {
  const started = printFromHiddenFrame(transactionReportHtml(input), {
    attributes: { id: PRINT_FRAME_ID, title: "Transaction report" },
    printDelayMs: PRINT_DELAY_MS,
    frameLifetimeMs: FRAME_REMOVAL_MS,
    onPrinted: () => onDone({ ok: true }),
    onPrintFailed: () =>
      onDone({
        ok: false,
        title: "Print failed",
        description: "Could not open print dialog. Please try again.",
      }),
  });
  if (!started) {
    onDone({
      ok: false,
      title: "Export failed",
      description: "Could not create print frame. Please try again.",
    });
  }
}
