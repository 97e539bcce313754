// The transactions table as a CSV file: 14 fields a line, every text field
// quoted (and guarded against spreadsheet formulas), amounts in whole rupees.

import { csvDocument, csvTextField, downloadCsv, utcFileDate } from "@/shared/exportFormat";
import type { ReportPeriod } from "./reportPeriod";
import type { TransactionRow } from "./transactionRows";

export const CSV_HEADER = [
  "Date",
  "Customer",
  "Type",
  "Seat/Duration",
  "Session Price (₹)",
  "Food (₹)",
  "Discount",
  "Bonus",
  "Payment Method",
  "Cash (₹)",
  "UPI (₹)",
  "Card (₹)",
  "Total (₹)",
  "Status",
] as const;

/** The field written for a value the row does not have; never guarded. */
const ABSENT = `"-"`;

const text = (value: string | null | undefined) =>
  value === null || value === undefined || value === "" ? ABSENT : csvTextField(value);

const rupees = (value: number) => (Number.isFinite(value) ? String(Math.round(value)) : "-");

/** "<seat> (<duration>)" joined by " + ", else the seat names; "" when neither. */
export function seatDetailsText(row: TransactionRow): string {
  if (row.seatDetails.length > 0) {
    return row.seatDetails.map((d) => `${d.seat} (${d.duration})`).join(" + ");
  }
  return row.seats.join(" + ");
}

export function transactionsCsv(rows: readonly TransactionRow[]): string {
  return csvDocument([
    [...CSV_HEADER],
    ...rows.map((row) => [
      text(row.date),
      text(row.customerName),
      text(row.type),
      text(seatDetailsText(row)),
      rupees(row.sessionPrice),
      rupees(row.foodAmount),
      text(row.discountApplied),
      text(row.bonusHoursApplied),
      text(row.paymentMethod),
      rupees(row.cashAmount),
      rupees(row.upiAmount),
      rupees(row.cardAmount),
      rupees(row.totalAmount),
      text(row.paymentStatus),
    ]),
  ]);
}

export const transactionsFileName = (period: ReportPeriod, now: Date) =>
  `transactions_report_${period}_${utcFileDate(now)}.csv`;

/**
 * Offers the CSV through a temporary download link; rejects when it cannot be
 * offered or, in the desktop host, is not saved.
 */
export function exportTransactionsCsv(
  rows: readonly TransactionRow[],
  period: ReportPeriod,
  now: Date,
): Promise<void> {
  return downloadCsv(transactionsFileName(period, now), transactionsCsv(rows));
}
