// The transactions table: the visible columns in their fixed order.

import { Eye } from "lucide-react";
import { Fragment, memo, useCallback, type ReactNode } from "react";
import { Button } from "@/ui/button";
import { mergeClassNames } from "@/ui/merge-class-names";
import { HEADER_ROW_PLACE, tableRowCount, tableRowPlace } from "@/ui/row-places";
import { Skeleton } from "@/ui/skeleton";
import { Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from "@/ui/table";
import { useVirtualRows } from "@/ui/virtual-rows";
import { reportColumns } from "./reportColumns";
import type { SeatDetail, TransactionRow } from "./transactionRows";

// A year of rows is a long table: only the rows on screen are drawn.
const rowHeight = () => 53;

const Muted = () => <span className="text-xs text-muted-foreground">-</span>;
const whole = (n: number) => `₹${Math.round(n)}`;

const METHOD_PILL: Record<string, string> = {
  Cash: "bg-green-100 text-green-800 dark:bg-green-900/40 dark:text-green-300",
  UPI: "bg-blue-100 text-blue-800 dark:bg-blue-900/40 dark:text-blue-300",
  Split: "bg-purple-100 text-purple-800 dark:bg-purple-900/40 dark:text-purple-300",
};
const STATUS_PILL: Record<string, string> = {
  paid: "bg-green-100 text-green-800 dark:bg-green-900/40 dark:text-green-300",
  unpaid: "bg-red-100 text-red-800 dark:bg-red-900/40 dark:text-red-300",
};
const pill = "inline-block rounded-full px-2 py-0.5 text-xs font-medium";
const GREY = "bg-muted text-muted-foreground";

export interface TransactionsTableProps {
  rows: readonly TransactionRow[];
  visible: readonly string[];
  loading: boolean;
  searching: boolean;
  onViewSeats: (details: SeatDetail[]) => void;
  onViewBonus: (text: string) => void;
}

function cell(row: TransactionRow, column: string, props: TransactionsTableProps): ReactNode {
  const id = row.id;
  const amount = (value: number, colour?: string) =>
    value > 0 ? <span className={colour}>{whole(value)}</span> : <Muted />;
  switch (column) {
    case "date":
      return <span data-testid={`text-date-${id}`}>{row.date}</span>;
    case "customer":
      return (
        <span className="font-medium" data-testid={`text-customer-${id}`}>
          {row.customerName}
        </span>
      );
    case "type":
      return <span data-testid={`text-type-${id}`}>{row.type}</span>;
    case "seats":
      return (
        <span data-testid={`text-seats-${id}`}>
          <Button
            variant="ghost"
            size="sm"
            data-testid={`button-view-seats-${id}`}
            onClick={() => props.onViewSeats(row.seatDetails)}
          >
            <Eye className="mr-1 h-4 w-4" /> View ({row.seatDetails.length})
          </Button>
        </span>
      );
    case "duration":
      return <span data-testid={`text-duration-${id}`}>{row.duration || <Muted />}</span>;
    case "sessionPrice":
      return <span data-testid={`text-session-price-${id}`}>{amount(row.sessionPrice)}</span>;
    case "foodAmount":
      return <span data-testid={`text-food-amount-${id}`}>{amount(row.foodAmount)}</span>;
    case "discount":
      return <span data-testid={`text-discount-${id}`}>{row.discountApplied ?? <Muted />}</span>;
    case "bonus":
      return (
        <span data-testid={`text-bonus-${id}`}>
          {row.bonusHoursApplied ? (
            <Button
              variant="ghost"
              size="sm"
              data-testid={`button-view-bonus-${id}`}
              onClick={() => props.onViewBonus(row.bonusHoursApplied!)}
            >
              View
            </Button>
          ) : (
            <Muted />
          )}
        </span>
      );
    case "paymentMethod":
      return (
        <span data-testid={`text-payment-method-${id}`}>
          {row.paymentMethod ? (
            <span className={mergeClassNames(pill, METHOD_PILL[row.paymentMethod] ?? GREY)}>
              {row.paymentMethod}
            </span>
          ) : (
            <Muted />
          )}
        </span>
      );
    case "cash":
      return (
        <span data-testid={`text-cash-${id}`}>{amount(row.cashAmount, "text-green-600")}</span>
      );
    case "upi":
      return <span data-testid={`text-upi-${id}`}>{amount(row.upiAmount, "text-blue-600")}</span>;
    case "card":
      return (
        <span data-testid={`text-card-${id}`}>{amount(row.cardAmount, "text-purple-600")}</span>
      );
    case "total":
      return (
        <span className="font-bold" data-testid={`text-total-${id}`}>
          {whole(row.totalAmount)}
        </span>
      );
    case "status": {
      const status = row.paymentStatus;
      return (
        <span data-testid={`text-status-${id}`}>
          {status ? (
            <span className={mergeClassNames(pill, STATUS_PILL[status] ?? GREY)}>
              {status.charAt(0).toUpperCase() + status.slice(1)}
            </span>
          ) : (
            <Muted />
          )}
        </span>
      );
    }
    default:
      return null;
  }
}

export const TransactionsTable = memo(function TransactionsTable(props: TransactionsTableProps) {
  const { rows, visible, loading, searching } = props;
  const columns = reportColumns.filter((c) => visible.includes(c.id));
  const span = Math.max(1, columns.length);
  const listed = !loading && rows.length > 0;
  const getItemKey = useCallback((index: number) => rows[index]?.id ?? index, [rows]);
  const drawn = useVirtualRows<HTMLTableSectionElement>({
    count: listed ? rows.length : 0,
    estimateSize: rowHeight,
    getItemKey,
    // Two rows beyond the screen's edges, as the other long lists: each row
    // is some fifteen cells, and six were drawn past each edge.
    overscan: 2,
    keepAs: "report-transactions",
  });
  const blank = (height: number) =>
    height > 0 && (
      <tr aria-hidden="true" style={{ height }}>
        <td colSpan={span} className="p-0" />
      </tr>
    );
  return (
    <Table data-testid="table-transactions" {...(listed && tableRowCount(rows.length))}>
      <TableHeader>
        <TableRow {...HEADER_ROW_PLACE}>
          {columns.map((c) => (
            <TableHead key={c.id}>{c.header}</TableHead>
          ))}
        </TableRow>
      </TableHeader>
      <TableBody ref={drawn.listRef}>
        {loading ? (
          <TableRow data-testid="row-transactions-loading">
            <TableCell colSpan={span}>
              <Skeleton className="h-8 w-full" />
            </TableCell>
          </TableRow>
        ) : rows.length === 0 ? (
          <TableRow>
            <TableCell
              colSpan={span}
              className="py-8 text-center text-muted-foreground"
              data-testid="text-no-transactions"
            >
              {searching
                ? "No transactions found matching your search"
                : "No transactions for this period"}
            </TableCell>
          </TableRow>
        ) : (
          <>
            {blank(drawn.paddingTop)}
            {drawn.rows.map((item) => {
              const row = rows[item.index]!;
              return (
                <Fragment key={item.key}>
                  {blank(item.gapBefore)}
                  <TableRow
                    ref={drawn.measureRow}
                    data-index={item.index}
                    data-testid={`row-transaction-${row.id}`}
                    {...tableRowPlace(item.index)}
                  >
                    {columns.map((c) => (
                      <TableCell key={c.id}>{cell(row, c.id, props)}</TableCell>
                    ))}
                  </TableRow>
                </Fragment>
              );
            })}
            {blank(drawn.paddingBottom)}
          </>
        )}
      </TableBody>
    </Table>
  );
});
