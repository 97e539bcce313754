// "Reports": what the café earned in a period, from the archived bookings,
// with a transactions table that can be searched, trimmed to chosen
// columns, exported as CSV and printed. A second tab holds retention.

import { useQuery } from "@tanstack/react-query";
import {
  Banknote,
  Clock,
  CreditCard,
  Download,
  IndianRupee,
  Smartphone,
  UtensilsCrossed,
  Users,
} from "lucide-react";
import { useCallback, useMemo, useState, type ChangeEvent } from "react";
import { useAuth } from "@/app/auth/AuthProvider";
import { useServerClock } from "@/app/clock/useServerClock";
import { useReadFailureToast } from "@/shared/useReadFailureToast";
import { Button } from "@/ui/button";
import { Card, CardContent, CardHeader, CardTitle } from "@/ui/card";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";
import { Skeleton } from "@/ui/skeleton";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "@/ui/tabs";
import { toast } from "@/ui/toast-store";
import { ColumnVisibilityMenu, readStoredVisibleColumns } from "./ColumnVisibilityMenu";
import { CustomerRetentionPanel } from "./CustomerRetentionPanel";
import { exportTransactionsCsv } from "./exportTransactionsCsv";
import { printTransactionReport } from "./printTransactionReport";
import { REPORT_COLUMNS_KEY, reportColumns } from "./reportColumns";
import {
  REPORT_FIELD_LIMITS,
  reportFieldChange,
  reportPeriodLabel,
  type ReportDateField,
  type ReportPeriod,
} from "./reportPeriod";
import { reportsHistoryQuery, reportsStatsQuery } from "./reportsQueries";
import { RevenueStatCard } from "./RevenueStatCard";
import { SeatDetailsDialog, BonusDialog } from "./TransactionDialogs";
import { TransactionsTable } from "./TransactionsTable";
import {
  buildTransactionRows,
  paymentTotals,
  searchTransactions,
  type SeatDetail,
} from "./transactionRows";

const NO_DATA = {
  title: "No data to export",
  description: "There are no transactions for the selected period.",
  variant: "destructive" as const,
};

const sameIds = (a: readonly string[], b: readonly string[]) =>
  a.length === b.length && a.every((id, i) => id === b[i]);

const icon = (Icon: typeof Clock) => <Icon className="h-4 w-4 text-muted-foreground" />;

/**
 * A report date field: what it shows as typed, and the last whole date in it,
 * which the report reads. A date being typed (a year at its first digits)
 * changes only what the field shows.
 */
function useReportDateField(field: ReportDateField) {
  const [shown, setShown] = useState("");
  const [value, setValue] = useState("");
  const onChange = useCallback(
    (event: ChangeEvent<HTMLInputElement>) => {
      const input = event.target;
      setShown(input.value);
      const next = reportFieldChange(field, input.value, input.validity.badInput);
      if (next !== null) setValue(next);
    },
    [field],
  );
  const clear = useCallback(() => {
    setShown("");
    setValue("");
  }, []);
  return { shown, value, onChange, clear, ...REPORT_FIELD_LIMITS[field] };
}

export { readReportsAhead } from "./reportsQueries";

export function ReportsPage() {
  const { user } = useAuth();
  const { getTime } = useServerClock();
  const [mainTab, setMainTab] = useState("reports");
  const [period, setPeriod] = useState<ReportPeriod>("daily");
  const startField = useReportDateField("date");
  const endField = useReportDateField("date");
  const monthField = useReportDateField("month");
  const startDate = startField.value;
  const endDate = endField.value;
  const month = monthField.value;
  const [search, setSearch] = useState("");
  const [seatDetails, setSeatDetails] = useState<SeatDetail[] | null>(null);
  const [bonus, setBonus] = useState<string | null>(null);
  // The menu's stored choice from the first drawing on; the menu hands it
  // over once more as it mounts, which then changes nothing.
  const [visible, setVisible] = useState<string[]>(() =>
    readStoredVisibleColumns(REPORT_COLUMNS_KEY, reportColumns),
  );
  const onVisibilityChange = useCallback(
    (next: string[]) => setVisible((current) => (sameIds(current, next) ? current : next)),
    [],
  );

  const statsQuery = useQuery(reportsStatsQuery(period, startDate, endDate, month));
  const historyQuery = useQuery(reportsHistoryQuery(period, startDate, endDate, month));
  useReadFailureToast(statsQuery.error, "Could not load report figures");
  useReadFailureToast(historyQuery.error, "Could not load transactions");

  const stats = statsQuery.data;
  const allRows = useMemo(() => buildTransactionRows(historyQuery.data ?? []), [historyQuery.data]);
  const rows = useMemo(() => searchTransactions(allRows, search), [allRows, search]);
  const totals = useMemo(() => paymentTotals(rows), [rows]);
  const label = reportPeriodLabel(period);

  const changePeriod = (next: string) => {
    setPeriod(next as ReportPeriod);
    startField.clear();
    endField.clear();
    monthField.clear();
  };

  const exportCsv = async () => {
    if (rows.length === 0) {
      toast(NO_DATA);
      return;
    }
    try {
      await exportTransactionsCsv(rows, period, getTime());
    } catch {
      toast({
        title: "Export failed",
        description: "Failed to export CSV file. Please try again.",
        variant: "destructive",
      });
    }
  };

  const print = () => {
    if (rows.length === 0) {
      toast(NO_DATA);
      return;
    }
    try {
      printTransactionReport(
        { rows, stats, userName: user?.username, periodLabel: label, now: getTime() },
        {
          onDone: (outcome) =>
            toast(
              outcome.ok
                ? {
                    title: "Print dialog opened",
                    description: "Use the print dialog to save as PDF.",
                  }
                : {
                    title: outcome.title,
                    description: outcome.description,
                    variant: "destructive",
                  },
            ),
        },
      );
    } catch {
      toast({
        title: "Export failed",
        description: "Failed to open print dialog. Please try again.",
        variant: "destructive",
      });
    }
  };

  const onViewSeats = useCallback((details: SeatDetail[]) => setSeatDetails(details), []);
  const onViewBonus = useCallback((text: string) => setBonus(text), []);

  return (
    <div className="space-y-6 p-6" data-testid="page-reports">
      <div>
        <h1 className="text-3xl font-bold">Reports</h1>
        <p className="text-muted-foreground">Track revenue, bookings and customer retention</p>
      </div>
      <Tabs value={mainTab} onValueChange={setMainTab}>
        <TabsList data-testid="tabs-main">
          <TabsTrigger value="reports" data-testid="tab-reports">
            Revenue Reports
          </TabsTrigger>
          <TabsTrigger value="retention" data-testid="tab-retention">
            Customer Retention
          </TabsTrigger>
        </TabsList>

        <TabsContent value="reports" className="space-y-6">
          <div className="flex flex-wrap items-center justify-between gap-3">
            <Tabs value={period} onValueChange={changePeriod}>
              <TabsList data-testid="tabs-period">
                <TabsTrigger value="daily" data-testid="tab-daily">
                  Daily
                </TabsTrigger>
                <TabsTrigger value="weekly" data-testid="tab-weekly">
                  Weekly
                </TabsTrigger>
                <TabsTrigger value="monthly" data-testid="tab-monthly">
                  Monthly
                </TabsTrigger>
              </TabsList>
            </Tabs>
            <div className="flex gap-2">
              <Button
                variant="outline"
                data-testid="button-export-excel"
                onClick={() => void exportCsv()}
              >
                <Download className="mr-2 h-4 w-4" />
                <span>
                  <span className="hidden sm:inline">Export </span>
                  Excel
                </span>
              </Button>
              <Button variant="outline" data-testid="button-export-pdf" onClick={print}>
                <Download className="mr-2 h-4 w-4" />
                <span>
                  <span className="hidden sm:inline">Export </span>
                  PDF
                </span>
              </Button>
            </div>
          </div>

          {period === "weekly" && (
            <Card>
              <CardHeader>
                <CardTitle className="text-base">Select Date Range</CardTitle>
              </CardHeader>
              <CardContent className="flex flex-wrap items-end gap-3">
                <div className="space-y-1">
                  <Label htmlFor="report-start-date">Start Date</Label>
                  <Input
                    id="report-start-date"
                    type="date"
                    data-testid="input-start-date"
                    min={startField.min}
                    max={startField.max}
                    value={startField.shown}
                    onChange={startField.onChange}
                  />
                </div>
                <div className="space-y-1">
                  <Label htmlFor="report-end-date">End Date</Label>
                  <Input
                    id="report-end-date"
                    type="date"
                    data-testid="input-end-date"
                    min={endField.min}
                    max={endField.max}
                    value={endField.shown}
                    onChange={endField.onChange}
                  />
                </div>
                {startDate && endDate && (
                  <Button
                    variant="outline"
                    data-testid="button-clear-date-range"
                    onClick={() => {
                      startField.clear();
                      endField.clear();
                    }}
                  >
                    Clear
                  </Button>
                )}
              </CardContent>
            </Card>
          )}
          {period === "monthly" && (
            <Card>
              <CardHeader>
                <CardTitle className="text-base">Select Month &amp; Year</CardTitle>
              </CardHeader>
              <CardContent className="flex flex-wrap items-end gap-3">
                <Input
                  type="month"
                  className="w-56"
                  placeholder="Choose a month"
                  aria-label="Choose a month"
                  data-testid="input-select-month"
                  min={monthField.min}
                  max={monthField.max}
                  value={monthField.shown}
                  onChange={monthField.onChange}
                />
                {month && (
                  <Button
                    variant="outline"
                    data-testid="button-clear-month"
                    onClick={monthField.clear}
                  >
                    Clear
                  </Button>
                )}
              </CardContent>
            </Card>
          )}

          {statsQuery.isPending ? (
            <>
              <div className="grid gap-4 md:grid-cols-2 lg:grid-cols-4">
                {[1, 2, 3, 4].map((i) => (
                  <Skeleton key={i} className="h-28" />
                ))}
              </div>
              <div className="grid gap-4 md:grid-cols-3">
                {[1, 2, 3].map((i) => (
                  <Skeleton key={i} className="h-28" />
                ))}
              </div>
            </>
          ) : (
            <>
              <div className="grid gap-4 md:grid-cols-2 lg:grid-cols-4">
                <RevenueStatCard
                  title={`${label} Session Revenue`}
                  amount={stats?.totalRevenue ?? 0}
                  icon={icon(IndianRupee)}
                />
                <RevenueStatCard
                  title={`${label} Food Revenue`}
                  amount={stats?.totalFoodRevenue ?? 0}
                  icon={icon(UtensilsCrossed)}
                />
                <RevenueStatCard
                  title="Total Sessions"
                  amount={stats?.totalSessions ?? 0}
                  showCurrency={false}
                  icon={icon(Users)}
                />
                <RevenueStatCard
                  title="Avg Session Time"
                  amount={stats?.avgSessionMinutes ?? 0}
                  showCurrency={false}
                  suffix=" mins"
                  icon={icon(Clock)}
                />
              </div>
              <div className="grid gap-4 md:grid-cols-3">
                <RevenueStatCard
                  title="Cash Revenue"
                  amount={totals.cashAmount}
                  icon={icon(Banknote)}
                />
                <RevenueStatCard
                  title="UPI/Online Revenue"
                  amount={totals.upiAmount}
                  icon={icon(Smartphone)}
                />
                <RevenueStatCard
                  title="Card Revenue"
                  amount={totals.cardAmount}
                  icon={icon(CreditCard)}
                />
              </div>
            </>
          )}

          <Card>
            <CardHeader className="flex flex-row flex-wrap items-center justify-between gap-3">
              <CardTitle>Transactions History</CardTitle>
              <div className="flex items-center gap-2">
                <Input
                  className="w-80"
                  placeholder="Search by customer, seat, payment method..."
                  data-testid="input-search-transactions"
                  value={search}
                  onChange={(e) => setSearch(e.target.value)}
                />
                <ColumnVisibilityMenu
                  columns={reportColumns}
                  storageKey={REPORT_COLUMNS_KEY}
                  onVisibilityChange={onVisibilityChange}
                />
              </div>
            </CardHeader>
            <CardContent>
              <TransactionsTable
                rows={rows}
                visible={visible}
                loading={historyQuery.isPending}
                searching={search.trim() !== ""}
                onViewSeats={onViewSeats}
                onViewBonus={onViewBonus}
              />
            </CardContent>
          </Card>
        </TabsContent>

        <TabsContent value="retention">
          <CustomerRetentionPanel />
        </TabsContent>
      </Tabs>

      <SeatDetailsDialog details={seatDetails} onClose={() => setSeatDetails(null)} />
      <BonusDialog text={bonus} onClose={() => setBonus(null)} />
    </div>
  );
}
