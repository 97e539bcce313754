// "Customer Retention Analytics": distinct customers, how many came back,
// retention and churn, visits and spending, and three charts by period.

import { useQuery } from "@tanstack/react-query";
import { useMemo, useState } from "react";
import {
  Bar,
  BarChart,
  CartesianGrid,
  Legend,
  Line,
  LineChart,
  ResponsiveContainer,
  Tooltip,
  XAxis,
  YAxis,
} from "recharts";
import { queryKeys } from "@/data/queryKeys";
import { storage } from "@/data/storage";
import type { ReportPeriod } from "@/data/valueSets";
import { useReadFailureToast } from "@/shared/useReadFailureToast";
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from "@/ui/card";
import { chartTooltipStyle } from "@/ui/chart-tooltip";
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from "@/ui/dialog";
import { Input } from "@/ui/input";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/ui/select";
import { Skeleton } from "@/ui/skeleton";
import { Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from "@/ui/table";
import { periodLabel, retentionViewOf, searchCustomers } from "./retentionView";

const AXIS = { fontSize: 12 };
const localDate = (text: string | null) => {
  if (!text) return "-";
  const moment = new Date(text);
  return Number.isNaN(moment.getTime()) ? "-" : moment.toLocaleDateString();
};

function ChartFrame({
  testId,
  title,
  description,
  className,
  children,
}: {
  testId: string;
  title: string;
  description: string;
  className?: string;
  children: React.ReactElement;
}) {
  return (
    <Card data-testid={testId} className={className}>
      <CardHeader>
        <CardTitle>{title}</CardTitle>
        <CardDescription>{description}</CardDescription>
      </CardHeader>
      <CardContent className="h-[300px]">
        <ResponsiveContainer width="100%" height="100%">
          {children}
        </ResponsiveContainer>
      </CardContent>
    </Card>
  );
}

export function CustomerRetentionPanel() {
  const [period, setPeriod] = useState<ReportPeriod>("monthly");
  const [months, setMonths] = useState(6);
  const [dialogOpen, setDialogOpen] = useState(false);
  const [search, setSearch] = useState("");

  // The storage counts the whole history; period and span only key the cache.
  const query = useQuery({
    queryKey: queryKeys.retentionMetrics(period, months),
    queryFn: async () => retentionViewOf(await storage.getRetentionMetrics()),
  });
  useReadFailureToast(query.error, "Could not load customer retention");
  const view = query.data;

  const series = useMemo(
    () =>
      (view?.series ?? []).map((p) => ({
        ...p,
        label: periodLabel(p.period, period),
        retentionRate: Math.round(p.retentionRate * 10) / 10,
      })),
    [view, period],
  );
  const customers = useMemo(
    () => searchCustomers(view?.customerVisits ?? [], search),
    [view, search],
  );

  const header = (
    <div className="flex flex-wrap items-start justify-between gap-3">
      <div>
        <h2 className="text-2xl font-bold" data-testid="text-retention-title">
          Customer Retention Analytics
        </h2>
        <p className="text-muted-foreground">Track customer loyalty and repeat business</p>
      </div>
      <div className="flex gap-2">
        <Select value={period} onValueChange={(v) => setPeriod(v as ReportPeriod)}>
          <SelectTrigger className="w-32" data-testid="select-period">
            <SelectValue />
          </SelectTrigger>
          <SelectContent>
            <SelectItem value="daily">Daily</SelectItem>
            <SelectItem value="weekly">Weekly</SelectItem>
            <SelectItem value="monthly">Monthly</SelectItem>
          </SelectContent>
        </Select>
        <Select value={String(months)} onValueChange={(v) => setMonths(Number(v))}>
          <SelectTrigger className="w-40" data-testid="select-months">
            <SelectValue />
          </SelectTrigger>
          <SelectContent>
            <SelectItem value="3">Last 3 months</SelectItem>
            <SelectItem value="6">Last 6 months</SelectItem>
            <SelectItem value="12">Last 12 months</SelectItem>
          </SelectContent>
        </Select>
      </div>
    </div>
  );

  if (query.isPending) {
    return (
      <div className="space-y-6">
        {header}
        <div className="grid gap-4 md:grid-cols-2 lg:grid-cols-4">
          {[1, 2, 3, 4].map((i) => (
            <Skeleton key={i} className="h-32" data-testid={`skeleton-card-${i}`} />
          ))}
        </div>
      </div>
    );
  }
  if (!view) {
    return (
      <div className="space-y-6">
        {header}
        <p className="py-10 text-center text-muted-foreground">No retention data available</p>
      </div>
    );
  }

  const { summary } = view;
  return (
    <div className="space-y-6">
      {header}
      <div className="grid gap-4 md:grid-cols-2 lg:grid-cols-4">
        <Card
          data-testid="card-total-customers"
          className="cursor-pointer"
          role="button"
          tabIndex={0}
          onClick={() => setDialogOpen(true)}
          onKeyDown={(e) => {
            if (e.key === "Enter" || e.key === " ") setDialogOpen(true);
          }}
        >
          <CardHeader className="pb-2">
            <CardTitle className="text-sm font-medium">Total Customers</CardTitle>
          </CardHeader>
          <CardContent>
            <div className="text-2xl font-bold" data-testid="text-total-customers">
              {summary.totalCustomers}
            </div>
            <p className="text-xs text-muted-foreground">
              {summary.newCustomers} new, {summary.returningCustomers} returning
            </p>
          </CardContent>
        </Card>
        <Card data-testid="card-retention-rate">
          <CardHeader className="pb-2">
            <CardTitle className="text-sm font-medium">Retention Rate</CardTitle>
          </CardHeader>
          <CardContent>
            <div className="text-2xl font-bold text-green-600" data-testid="text-retention-rate">
              {summary.retentionRate.toFixed(1)}%
            </div>
            <p className="text-xs text-muted-foreground">Customers who return</p>
          </CardContent>
        </Card>
        <Card data-testid="card-churn-rate">
          <CardHeader className="pb-2">
            <CardTitle className="text-sm font-medium">Churn Rate</CardTitle>
          </CardHeader>
          <CardContent>
            <div className="text-2xl font-bold text-amber-600" data-testid="text-churn-rate">
              {summary.churnRate.toFixed(1)}%
            </div>
            <p className="text-xs text-muted-foreground">Inactive for 30+ days</p>
          </CardContent>
        </Card>
        <Card data-testid="card-lifetime-value">
          <CardHeader className="pb-2">
            <CardTitle className="text-sm font-medium">Avg Lifetime Value</CardTitle>
          </CardHeader>
          <CardContent>
            <div className="text-2xl font-bold" data-testid="text-lifetime-value">
              ₹{Math.round(summary.avgLifetimeValue)}
            </div>
            <p className="text-xs text-muted-foreground">
              {summary.avgVisitFrequency.toFixed(1)} avg visits
            </p>
          </CardContent>
        </Card>
      </div>

      <div className="grid gap-4 lg:grid-cols-2">
        <ChartFrame
          testId="card-customer-trend"
          title="New vs Returning Customers"
          description="Track customer acquisition and retention over time"
        >
          <BarChart data={series}>
            <CartesianGrid strokeDasharray="3 3" />
            <XAxis dataKey="label" tick={AXIS} />
            <YAxis tick={AXIS} />
            <Tooltip {...chartTooltipStyle} />
            <Legend />
            <Bar dataKey="newCustomers" name="New Customers" fill="hsl(var(--chart-1))" />
            <Bar
              dataKey="returningCustomers"
              name="Returning Customers"
              fill="hsl(var(--chart-2))"
            />
          </BarChart>
        </ChartFrame>
        <ChartFrame
          testId="card-retention-trend"
          title="Retention Rate Trend"
          description="Percentage of returning customers per period"
        >
          <LineChart data={series}>
            <CartesianGrid strokeDasharray="3 3" />
            <XAxis dataKey="label" tick={AXIS} />
            <YAxis domain={[0, 100]} tick={AXIS} />
            <Tooltip {...chartTooltipStyle} formatter={(value) => `${Number(value).toFixed(1)}%`} />
            <Legend />
            <Line
              type="monotone"
              dataKey="retentionRate"
              name="Retention Rate"
              stroke="hsl(var(--chart-3))"
              strokeWidth={2}
              dot={{ r: 4 }}
            />
          </LineChart>
        </ChartFrame>
        <ChartFrame
          testId="card-revenue-trend"
          title="Revenue by Period"
          description="Total revenue generated from customer visits"
          className="lg:col-span-2"
        >
          <BarChart data={series}>
            <CartesianGrid strokeDasharray="3 3" />
            <XAxis dataKey="label" tick={AXIS} />
            <YAxis tick={AXIS} />
            <Tooltip {...chartTooltipStyle} formatter={(value) => `₹${Number(value).toFixed(2)}`} />
            <Legend />
            <Bar dataKey="revenue" name="Revenue (₹)" fill="hsl(var(--chart-4))" />
          </BarChart>
        </ChartFrame>
      </div>

      <Dialog open={dialogOpen} onOpenChange={setDialogOpen}>
        <DialogContent className="max-w-5xl" data-testid="dialog-customer-details">
          <DialogHeader>
            <DialogTitle>Customer Details</DialogTitle>
            <DialogDescription>
              Real customers counted from completed booking history.
            </DialogDescription>
          </DialogHeader>
          <Input
            placeholder="Search customer name or WhatsApp number"
            data-testid="input-search-customers"
            value={search}
            onChange={(e) => setSearch(e.target.value)}
          />
          {customers.length === 0 ? (
            <p className="py-6 text-center text-muted-foreground">No customer history available</p>
          ) : (
            <div className="max-h-[60vh] overflow-y-auto">
              <Table>
                <TableHeader className="sticky top-0 bg-background">
                  <TableRow>
                    <TableHead>Customer</TableHead>
                    <TableHead>WhatsApp</TableHead>
                    <TableHead className="text-right">Visits</TableHead>
                    <TableHead>First visit</TableHead>
                    <TableHead>Latest visit</TableHead>
                    <TableHead className="text-right">Spent</TableHead>
                    <TableHead>Last seat</TableHead>
                  </TableRow>
                </TableHeader>
                <TableBody>
                  {customers.map((c) => (
                    <TableRow
                      key={`${c.customerName}::${c.whatsappNumber}`}
                      data-testid="row-customer"
                    >
                      <TableCell>{c.customerName}</TableCell>
                      <TableCell>{c.whatsappNumber || "-"}</TableCell>
                      <TableCell className="text-right">{c.visitCount}</TableCell>
                      <TableCell>{localDate(c.firstVisit)}</TableCell>
                      <TableCell>{localDate(c.lastVisit)}</TableCell>
                      <TableCell className="text-right">₹{Math.round(c.totalSpent)}</TableCell>
                      <TableCell>{c.lastSeat || "-"}</TableCell>
                    </TableRow>
                  ))}
                </TableBody>
              </Table>
            </div>
          )}
        </DialogContent>
      </Dialog>
    </div>
  );
}
