// The ledger's two exports: the CSV file and the print view opened in a new
// window. Both take the expenses in display order.

import type { Expense } from "@/data/records";
import {
  csvDocument,
  csvTextField,
  escapeHtml,
  formatShortDate,
  PRINT_DOCUMENT_POLICY,
  utcFileDate,
} from "@/shared/exportFormat";
import { formatAmount } from "./expenseLedger";

const CLOSE_AFTER_PRINT_MS = 100;
/** How long a loaded print view may take to draw its document before it prints. */
const DRAW_LIMIT_MS = 1000;

/** The amount with 2 decimals; a stored text that is no number is written as that text. */
function csvAmount(amount: string): string {
  const value = Number.parseFloat(amount);
  return Number.isFinite(value) ? value.toFixed(2) : csvTextField(amount);
}

/** Header and one line per expense, joined by line feeds, none after the last. */
export function expensesCsv(expenses: readonly Expense[]): string {
  return csvDocument([
    ["Date", "Category", "Description", "Amount (₹)"],
    ...expenses.map((expense) => [
      csvTextField(formatShortDate(expense.date)),
      csvTextField(expense.category),
      csvTextField(expense.description),
      csvAmount(expense.amount),
    ]),
  ]);
}

/** "expenses_<UTC year-month-day>.csv". */
export function expensesCsvFileName(now: Date): string {
  return `expenses_${utcFileDate(now)}.csv`;
}

export function buildExpenseReport(
  expenses: readonly Expense[],
  total: number,
  generatedAt: Date,
): string {
  const rows = expenses
    .map(
      (expense) =>
        `<tr><td>${escapeHtml(formatShortDate(expense.date))}</td>` +
        `<td><span class="badge">${escapeHtml(expense.category)}</span></td>` +
        `<td>${escapeHtml(expense.description)}</td>` +
        `<td class="amount">${escapeHtml(formatAmount(expense.amount))}</td></tr>`,
    )
    .join("\n");
  return `<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
${PRINT_DOCUMENT_POLICY}
<title>Expense Report</title>
<style>
  body { font-family: Arial, sans-serif; padding: 20px; margin: 0; color: #111827; }
  h1 { margin: 0 0 4px; }
  .generated { color: #6b7280; margin: 0 0 20px; }
  .summary { border: 1px solid #e5e7eb; border-radius: 8px; padding: 16px; margin-bottom: 20px; }
  .summary-label { color: #6b7280; font-size: 14px; }
  .total { color: #dc2626; font-size: 24px; font-weight: bold; }
  table { width: 100%; border-collapse: collapse; }
  thead { display: table-header-group; }
  th, td { padding: 12px; border-bottom: 1px solid #e5e7eb; text-align: left; }
  th { background: #f5f5f5; }
  .amount { text-align: right; }
  .badge { background: #e0e7ff; border-radius: 9999px; padding: 2px 10px; font-size: 12px; }
  @media print { body { padding: 10px; } }
</style>
</head>
<body>
<h1>Expense Report</h1>
<p class="generated">Generated on ${escapeHtml(generatedAt.toLocaleDateString())}</p>
<div class="summary">
  <div class="summary-label">Total Expenses</div>
  <div class="total">₹${total.toFixed(2)}</div>
</div>
<table>
<thead><tr><th>Date</th><th>Category</th><th>Description</th><th class="amount">Amount</th></tr></thead>
<tbody>
${rows}
</tbody>
</table>
</body>
</html>`;
}

/**
 * Opens a new window with the document, opens its print dialog once it has
 * loaded and drawn it, and closes it 100 ms later. False when the platform
 * refuses the window.
 *
 * WebKit holds the window still while its print dialog is open: printed as
 * soon as it had loaded, the window stood blank behind the dialog. It prints
 * two frames on, once the document is on screen, or a second after loading
 * when it draws no frames (a window kept out of sight).
 */
export function openPrintWindow(html: string, opener: Window = window): boolean {
  const printWindow = opener.open("", "_blank");
  if (!printWindow) return false;
  const printDocument = printWindow.document;
  printDocument.open();
  printDocument.write(html);
  let loaded = false;
  let printed = false;
  const print = () => {
    if (printed) return;
    printed = true;
    printWindow.focus();
    printWindow.print();
    opener.setTimeout(() => printWindow.close(), CLOSE_AFTER_PRINT_MS);
  };
  const printWhenDrawn = () => {
    if (loaded) return;
    loaded = true;
    printWindow.requestAnimationFrame(() => printWindow.requestAnimationFrame(print));
    opener.setTimeout(print, DRAW_LIMIT_MS);
  };
  // Writing into the window resets its handlers, so listen only afterwards.
  printWindow.addEventListener("load", printWhenDrawn, { once: true });
  printDocument.close();
  if (printDocument.readyState === "complete") printWhenDrawn();
  return true;
}
