// The transactions table's columns, in their fixed order, and the stored
// choice of which are shown.

export interface ColumnOption {
  id: string;
  label: string;
  defaultVisible: boolean;
}

export interface ReportColumn extends ColumnOption {
  header: string;
}

export const REPORT_COLUMNS_KEY = "reports-visible-columns";

export const reportColumns: readonly ReportColumn[] = [
  { id: "date", label: "Date", header: "Date", defaultVisible: true },
  { id: "customer", label: "Customer", header: "Customer", defaultVisible: true },
  { id: "type", label: "Type", header: "Type", defaultVisible: true },
  { id: "seats", label: "Seat/Duration", header: "Seat/Duration", defaultVisible: true },
  { id: "duration", label: "Duration", header: "Duration", defaultVisible: false },
  { id: "sessionPrice", label: "Session Price", header: "Session Price", defaultVisible: true },
  { id: "foodAmount", label: "Food Amount", header: "Food", defaultVisible: true },
  { id: "discount", label: "Discount", header: "Discount", defaultVisible: false },
  { id: "bonus", label: "Bonus", header: "Bonus", defaultVisible: false },
  { id: "paymentMethod", label: "Payment Method", header: "Payment Method", defaultVisible: true },
  { id: "cash", label: "Cash", header: "Cash", defaultVisible: true },
  { id: "upi", label: "UPI", header: "UPI", defaultVisible: true },
  { id: "card", label: "Card", header: "Card", defaultVisible: true },
  { id: "total", label: "Total", header: "Total", defaultVisible: true },
  { id: "status", label: "Status", header: "Status", defaultVisible: true },
];

export const defaultVisibleIds = (columns: readonly ColumnOption[]) =>
  columns.filter((c) => c.defaultVisible).map((c) => c.id);

/**
 * The stored ids that are still columns, in stored order, then every
 * default column the stored list lacks; the defaults when nothing readable
 * is stored.
 */
export function loadVisibleColumns(
  stored: string | null,
  columns: readonly ColumnOption[],
): string[] {
  let parsed: unknown = null;
  try {
    parsed = stored === null ? null : JSON.parse(stored);
  } catch {
    parsed = null;
  }
  if (!Array.isArray(parsed)) return defaultVisibleIds(columns);
  const known = new Set(columns.map((c) => c.id));
  const visible: string[] = [];
  for (const id of parsed) {
    if (typeof id === "string" && known.has(id) && !visible.includes(id)) visible.push(id);
  }
  for (const column of columns) {
    if (column.defaultVisible && !visible.includes(column.id)) visible.push(column.id);
  }
  return visible;
}

export function toggleColumn(visible: readonly string[], id: string): string[] {
  return visible.includes(id) ? visible.filter((v) => v !== id) : [...visible, id];
}
