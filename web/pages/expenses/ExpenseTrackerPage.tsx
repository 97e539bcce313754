// "Expense Tracker": the ledger of operating expenses, newest first, with
// its total, add, edit and delete, and the CSV and print exports.

import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { FileSpreadsheet, FileText, IndianRupee, Pencil, Plus, Trash2 } from "lucide-react";
import { Fragment, memo, useCallback, useMemo, useState } from "react";
import { getTime } from "@/app/clock/serverClock";
import { apiRequest } from "@/data/apiRequest";
import { queryKeys } from "@/data/queryKeys";
import type { Expense } from "@/data/records";
import { markStale, staleAfter } from "@/data/staleAfterWrite";
import { errorMessage } from "@/shared/errorMessage";
import { downloadCsv, formatShortDate } from "@/shared/exportFormat";
import { Badge } from "@/ui/badge";
import { Button } from "@/ui/button";
import { Card, CardContent } from "@/ui/card";
import { ConfirmDialog } from "@/ui/confirm-dialog";
import { FormDialog } from "@/ui/form-dialog";
import { HEADER_ROW_PLACE, tableRowCount, tableRowPlace } from "@/ui/row-places";
import { Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from "@/ui/table";
import { toast } from "@/ui/toast-store";
import { useVirtualRows } from "@/ui/virtual-rows";
import {
  buildExpenseReport,
  expensesCsv,
  expensesCsvFileName,
  openPrintWindow,
} from "./expenseExport";
import { addExpenseTestIds, editExpenseTestIds, ExpenseFormFields } from "./ExpenseFormFields";
import {
  displayOrder,
  emptyExpenseForm,
  expenseBody,
  expenseFormError,
  formatAmount,
  formFromExpense,
  totalOf,
  type ExpenseForm,
} from "./expenseLedger";

const EMPTY_EXPENSES: Expense[] = [];
/** A row's height before one has been measured; rows are one line high. */
const expenseRowHeight = () => 53;

/** Holds the height of the rows that are not rendered. */
function SpacerRow({ height }: { height: number }) {
  if (height <= 0) return null;
  return (
    <tr aria-hidden="true">
      <td colSpan={5} style={{ height, padding: 0 }} />
    </tr>
  );
}

function showError(error: unknown): void {
  toast({
    title: "Error",
    description: errorMessage(error, String(error)),
    variant: "destructive",
  });
}

function noDataToExport(): void {
  toast({
    title: "No data to export",
    description: "There are no expenses to export.",
    variant: "destructive",
  });
}

export function ExpenseTrackerPage() {
  const queryClient = useQueryClient();
  const expensesQuery = useQuery<Expense[]>({ queryKey: queryKeys.expenses });
  const stored = expensesQuery.data ?? EMPTY_EXPENSES;
  const expenses = useMemo(() => displayOrder(stored), [stored]);
  const total = useMemo(() => totalOf(expenses), [expenses]);

  const [form, setForm] = useState<ExpenseForm>(() => emptyExpenseForm(getTime()));
  const [addOpen, setAddOpen] = useState(false);
  const [editing, setEditing] = useState<Expense | null>(null);
  const [deleting, setDeleting] = useState<Expense | null>(null);

  const refresh = () => markStale(queryClient, staleAfter.expenseWrite);

  const addMutation = useMutation({
    mutationFn: (current: ExpenseForm) => apiRequest("POST", "/api/expenses", expenseBody(current)),
    onSuccess: async () => {
      toast({ title: "Expense Added", description: "Expense has been recorded successfully" });
      setAddOpen(false);
      setForm(emptyExpenseForm(getTime()));
      await refresh();
    },
    onError: showError,
  });

  const editMutation = useMutation({
    mutationFn: ({ id, current }: { id: string; current: ExpenseForm }) =>
      apiRequest("PATCH", `/api/expenses/${encodeURIComponent(id)}`, expenseBody(current)),
    onSuccess: async () => {
      toast({ title: "Expense Updated", description: "Expense has been updated successfully" });
      setEditing(null);
      await refresh();
    },
    onError: showError,
  });

  const deleteMutation = useMutation({
    mutationFn: (id: string) => apiRequest("DELETE", `/api/expenses/${encodeURIComponent(id)}`),
    onSuccess: async () => {
      toast({
        title: "Expense Deleted",
        description: "Expense has been removed",
        variant: "destructive",
      });
      setDeleting(null);
      await refresh();
    },
    onError: showError,
  });

  const getItemKey = useCallback((index: number) => expenses[index]?.id ?? index, [expenses]);
  const drawn = useVirtualRows<HTMLTableSectionElement>({
    count: expenses.length,
    estimateSize: expenseRowHeight,
    getItemKey,
    keepAs: "expenses",
  });
  const openEdit = useCallback((chosen: Expense) => {
    setForm(formFromExpense(chosen));
    setEditing(chosen);
  }, []);

  const changeForm = (changes: Partial<ExpenseForm>) => setForm((f) => ({ ...f, ...changes }));

  /** Runs the form checks; true when the form may be sent. */
  const checkForm = (): boolean => {
    const error = expenseFormError(form);
    if (error) toast({ title: "Error", description: error, variant: "destructive" });
    return error === null;
  };

  // Success is told only once the file is saved, not when it is handed over.
  const exportCsv = async () => {
    if (expenses.length === 0) return noDataToExport();
    try {
      await downloadCsv(expensesCsvFileName(getTime()), expensesCsv(expenses));
      toast({ title: "Export successful", description: "CSV file has been downloaded." });
    } catch (error) {
      console.error("CSV export failed:", error);
      toast({
        title: "Export failed",
        description: "Failed to export CSV file. Please try again.",
        variant: "destructive",
      });
    }
  };

  const exportPdf = () => {
    if (expenses.length === 0) return noDataToExport();
    try {
      if (!openPrintWindow(buildExpenseReport(expenses, total, getTime()))) {
        toast({
          title: "Popup blocked",
          description: "Please allow popups for this site to export PDF.",
          variant: "destructive",
        });
        return;
      }
      toast({
        title: "PDF export ready",
        description: "Print dialog opened. Save as PDF to download.",
      });
    } catch (error) {
      console.error("PDF export failed:", error);
      toast({
        title: "Export failed",
        description: "Failed to export PDF. Please try again.",
        variant: "destructive",
      });
    }
  };

  if (expensesQuery.isPending) {
    return (
      <div className="space-y-2 p-6" data-testid="page-expenses">
        <h1 className="text-3xl font-bold">Expense Tracker</h1>
        <p className="text-muted-foreground">Loading expenses...</p>
      </div>
    );
  }

  return (
    <div className="space-y-6 p-6" data-testid="page-expenses">
      <div className="flex flex-wrap items-center justify-between gap-4">
        <div>
          <h1 className="text-3xl font-bold">Expense Tracker</h1>
          <p className="text-muted-foreground">Track and manage operational expenses</p>
        </div>
        <div className="flex flex-wrap gap-2">
          <Button
            variant="outline"
            onClick={() => void exportCsv()}
            data-testid="button-export-excel"
          >
            <FileSpreadsheet className="mr-2 h-4 w-4" />
            <span>
              <span className="hidden sm:inline">Export </span>
              Excel
            </span>
          </Button>
          <Button variant="outline" onClick={exportPdf} data-testid="button-export-pdf">
            <FileText className="mr-2 h-4 w-4" />
            <span>
              <span className="hidden sm:inline">Export </span>
              PDF
            </span>
          </Button>
          <Button
            onClick={() => {
              setForm(emptyExpenseForm(getTime()));
              setAddOpen(true);
            }}
            data-testid="button-add-expense"
          >
            <Plus className="mr-2 h-4 w-4" />
            Add Expense
          </Button>
        </div>
      </div>

      <Card>
        <CardContent className="flex items-center gap-4 p-6">
          <IndianRupee className="h-8 w-8 text-destructive" aria-hidden />
          <div>
            <p className="text-sm text-muted-foreground">Total Expenses</p>
            <p className="text-2xl font-bold" data-testid="text-total-expenses">
              ₹{total.toFixed(2)}
            </p>
          </div>
        </CardContent>
      </Card>

      <Card>
        <Table {...(expenses.length > 0 && tableRowCount(expenses.length))}>
          <TableHeader>
            <TableRow {...HEADER_ROW_PLACE}>
              <TableHead>Date</TableHead>
              <TableHead>Category</TableHead>
              <TableHead>Description</TableHead>
              <TableHead>Amount</TableHead>
              <TableHead>Actions</TableHead>
            </TableRow>
          </TableHeader>
          <TableBody ref={drawn.listRef}>
            {expenses.length === 0 ? (
              <TableRow>
                <TableCell colSpan={5} className="py-10 text-center text-muted-foreground">
                  No expenses recorded yet. Click &quot;Add Expense&quot; to get started.
                </TableCell>
              </TableRow>
            ) : (
              <>
                <SpacerRow height={drawn.paddingTop} />
                {drawn.rows.map((row) => (
                  <Fragment key={row.key}>
                    <SpacerRow height={row.gapBefore} />
                    <ExpenseRow
                      index={row.index}
                      measure={drawn.measureRow}
                      expense={expenses[row.index]!}
                      onEdit={openEdit}
                      onDelete={setDeleting}
                    />
                  </Fragment>
                ))}
                <SpacerRow height={drawn.paddingBottom} />
              </>
            )}
          </TableBody>
        </Table>
      </Card>

      <FormDialog
        open={addOpen}
        onOpenChange={setAddOpen}
        title="Add Expense"
        description="Record a new business expense"
        testId="dialog-add-expense"
        cancelTestId="button-cancel-add"
        submitLabel="Add Expense"
        pendingLabel="Adding..."
        pending={addMutation.isPending}
        onSubmit={() => checkForm() && addMutation.mutate(form)}
        submitTestId="button-confirm-add"
      >
        <ExpenseFormFields form={form} onChange={changeForm} testIds={addExpenseTestIds} />
      </FormDialog>

      <FormDialog
        open={editing !== null}
        onOpenChange={(open) => !open && setEditing(null)}
        title="Edit Expense"
        description="Update expense details"
        testId="dialog-edit-expense"
        cancelTestId="button-cancel-edit"
        submitLabel="Update Expense"
        pendingLabel="Updating..."
        pending={editMutation.isPending}
        onSubmit={() =>
          editing && checkForm() && editMutation.mutate({ id: editing.id, current: form })
        }
        submitTestId="button-confirm-edit"
      >
        <ExpenseFormFields form={form} onChange={changeForm} testIds={editExpenseTestIds} />
      </FormDialog>

      <ConfirmDialog
        open={deleting !== null}
        onOpenChange={(open) => !open && setDeleting(null)}
        title="Delete Expense"
        description={
          <>
            Are you sure you want to delete &quot;{deleting?.description}&quot;? This action cannot
            be undone.
          </>
        }
        testId="dialog-delete-expense"
        cancelTestId="button-cancel-delete"
        destructive
        confirmLabel="Delete"
        pendingLabel="Deleting..."
        pending={deleteMutation.isPending}
        onConfirm={() => deleting && deleteMutation.mutate(deleting.id)}
        confirmTestId="button-confirm-delete"
      />
    </div>
  );
}

const ExpenseRow = memo(function ExpenseRow({
  index,
  measure,
  expense,
  onEdit,
  onDelete,
}: {
  index: number;
  measure: (element: Element | null) => void;
  expense: Expense;
  onEdit: (expense: Expense) => void;
  onDelete: (expense: Expense) => void;
}) {
  return (
    <TableRow
      ref={measure}
      data-index={index}
      data-testid={`row-expense-${expense.id}`}
      {...tableRowPlace(index)}
    >
      <TableCell className="whitespace-nowrap py-2" data-testid={`text-expense-date-${expense.id}`}>
        {formatShortDate(expense.date)}
      </TableCell>
      <TableCell className="whitespace-nowrap py-2">
        <Badge variant="secondary" data-testid={`text-expense-category-${expense.id}`}>
          {expense.category}
        </Badge>
      </TableCell>
      <TableCell
        className="max-w-xs truncate py-2 sm:max-w-md"
        title={expense.description}
        data-testid={`text-expense-description-${expense.id}`}
      >
        {expense.description}
      </TableCell>
      <TableCell
        className="whitespace-nowrap py-2 font-medium"
        data-testid={`text-expense-amount-${expense.id}`}
      >
        {formatAmount(expense.amount)}
      </TableCell>
      <TableCell className="py-2">
        <div className="flex gap-1">
          <Button
            size="icon"
            variant="ghost"
            aria-label="Edit expense"
            onClick={() => onEdit(expense)}
            data-testid={`button-edit-expense-${expense.id}`}
          >
            <Pencil className="h-4 w-4" />
          </Button>
          <Button
            size="icon"
            variant="ghost"
            aria-label="Delete expense"
            onClick={() => onDelete(expense)}
            data-testid={`button-delete-expense-${expense.id}`}
          >
            <Trash2 className="h-4 w-4 text-destructive" />
          </Button>
        </div>
      </TableCell>
    </TableRow>
  );
});
