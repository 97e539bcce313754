// "Analytics Dashboard": occupancy, sessions, customers, food and revenue for
// a time range, four charts, the busiest hours and today's traffic
// prediction. Each chart card saves itself as a PNG picture.

import { useQuery } from "@tanstack/react-query";
import {
  Activity,
  Brain,
  Clock,
  DollarSign,
  Loader2,
  RefreshCw,
  Sparkles,
  Users,
  UtensilsCrossed,
} from "lucide-react";
import { useMemo, useState, type ReactNode } from "react";
import { useAuth } from "@/app/auth/AuthProvider";
import { useServerClock } from "@/app/clock/useServerClock";
import { usePageShown } from "@/app/navigation/pageShown";
import { queryKeys } from "@/data/queryKeys";
import type {
  AnalyticsTimeRange,
  AnalyticsUsage,
  CategoryUsage,
} from "@/data/storage/analyticsUsage";
import type { TrafficPredictions } from "@/data/storage/predictionsTraffic";
import { useReadFailureToast } from "@/shared/useReadFailureToast";
import { Button } from "@/ui/button";
import { Card, CardContent, CardHeader, CardTitle } from "@/ui/card";
import { mergeClassNames } from "@/ui/merge-class-names";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/ui/select";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "@/ui/tabs";
import { FIRST_RANGE, readsPrediction } from "./analyticsQueries";
import { analyticsFigures, peakBarPercent } from "./analyticsView";
import { ChartCard, EmptyChart } from "./ChartCard";
import { KeptTabContent } from "./KeptTabContent";
import { TrafficPredictionCard } from "./TrafficPredictionCard";
import { OverviewCharts, RevenueBookingsChart } from "./UsageCharts";

export { readAnalyticsAhead } from "./analyticsQueries";

const RANGES: { value: AnalyticsTimeRange; label: string }[] = [
  { value: "today", label: "Today" },
  { value: "week", label: "This Week" },
  { value: "month", label: "This Month" },
  { value: "all", label: "All Time" },
];

function StatCard({
  title,
  value,
  line,
  icon,
  testId,
}: {
  title: string;
  value: ReactNode;
  line: ReactNode;
  icon: ReactNode;
  testId: string;
}) {
  return (
    <Card>
      <CardHeader className="flex flex-row items-center justify-between pb-2">
        <CardTitle className="text-sm font-medium">{title}</CardTitle>
        {icon}
      </CardHeader>
      <CardContent>
        <div className="text-2xl font-bold" data-testid={testId}>
          {value}
        </div>
        <p className="text-xs text-muted-foreground">{line}</p>
      </CardContent>
    </Card>
  );
}

const icon = (Icon: typeof Activity) => <Icon className="h-4 w-4 text-muted-foreground" />;
const NO_CATEGORIES: readonly CategoryUsage[] = [];
const num = (value: unknown) => (typeof value === "number" && Number.isFinite(value) ? value : 0);

export function AnalyticsPage() {
  const { isStaff } = useAuth();
  const { getTime } = useServerClock();
  const [range, setRange] = useState<AnalyticsTimeRange>(FIRST_RANGE);
  const [tab, setTab] = useState("overview");
  // Kept behind another page, the page reads nothing and nothing of it spins;
  // opened again, it opens as ever on today's figures and the Overview tab
  // (the charts drawn for them are shown as they are).
  const shown = usePageShown();
  const [wasShown, setWasShown] = useState(shown);
  if (shown !== wasShown) {
    setWasShown(shown);
    if (shown) {
      setRange(FIRST_RANGE);
      setTab("overview");
    }
  }

  const usageQuery = useQuery<AnalyticsUsage | null>({
    queryKey: queryKeys.analyticsUsage(range),
    subscribed: shown,
  });
  const predictionQuery = useQuery<TrafficPredictions | null>({
    queryKey: queryKeys.trafficPredictions,
    enabled: readsPrediction(range),
    subscribed: shown,
  });
  useReadFailureToast(usageQuery.error, "Could not load analytics");
  useReadFailureToast(predictionQuery.error, "Could not load traffic predictions");

  const usage = usageQuery.data;
  // The labels are worked out against today; a new answer works them out again.
  const figures = useMemo(() => analyticsFigures(usage, getTime()), [usage, getTime]);

  if (usageQuery.isPending) {
    return (
      <div className="flex h-[60vh] flex-col items-center justify-center gap-3 text-muted-foreground">
        <Loader2 className={mergeClassNames("h-8 w-8", shown && "animate-spin")} />
        <p>Loading analytics...</p>
      </div>
    );
  }

  const topBookings = figures.peakHours[0]?.bookings ?? 0;
  const peak = figures.peakHours[0];

  return (
    <div className="space-y-6 p-6" data-testid="page-analytics">
      <div className="flex flex-wrap items-start justify-between gap-3">
        <div>
          <h1
            className="flex items-center gap-2 text-3xl font-bold"
            data-testid="heading-analytics"
          >
            <span className="relative">
              <Brain className="h-8 w-8 text-purple-600" />
              <Sparkles className="absolute -right-2 -top-2 h-4 w-4 text-yellow-500" />
            </span>
            Analytics Dashboard
          </h1>
          <p className="text-muted-foreground">Real-time insights and performance metrics</p>
        </div>
        <div className="flex items-center gap-2">
          <Select value={range} onValueChange={(value) => setRange(value as AnalyticsTimeRange)}>
            <SelectTrigger className="w-[160px]" data-testid="select-timerange">
              <SelectValue />
            </SelectTrigger>
            <SelectContent>
              {RANGES.map((r) => (
                <SelectItem key={r.value} value={r.value}>
                  {r.label}
                </SelectItem>
              ))}
            </SelectContent>
          </Select>
          <Button
            variant="outline"
            data-testid="button-refresh"
            disabled={usageQuery.isFetching}
            onClick={() => void usageQuery.refetch()}
          >
            <RefreshCw
              className={mergeClassNames(
                "mr-2 h-4 w-4",
                shown && usageQuery.isFetching && "animate-spin",
              )}
            />
            Refresh
          </Button>
        </div>
      </div>

      <div
        className={mergeClassNames(
          "grid gap-4 md:grid-cols-2 lg:grid-cols-3",
          isStaff ? "xl:grid-cols-4" : "xl:grid-cols-5",
        )}
        data-testid="row-primary-stats"
      >
        <StatCard
          title="Occupancy"
          testId="text-current-occupancy"
          value={`${num(usage?.currentOccupancy)}/${num(usage?.totalCapacity)}`}
          line={`${figures.occupancyPercent}% capacity`}
          icon={icon(Activity)}
        />
        <StatCard
          title="Occupancy Rate"
          testId="text-occupancy-rate"
          value={`${figures.occupancyPercent}%`}
          line="Real-time utilization"
          icon={icon(Activity)}
        />
        <StatCard
          title="Active Sessions"
          testId="text-active-bookings"
          value={num(usage?.activeBookings)}
          line="Running now"
          icon={icon(Clock)}
        />
        <StatCard
          title="Available"
          testId="text-available-seats"
          value={figures.availableSeats}
          line="Seats ready"
          icon={icon(Users)}
        />
        {!isStaff && (
          <StatCard
            title="Revenue"
            testId="text-total-revenue"
            value={`₹${figures.totalRevenue.toFixed(2)}`}
            line={range === "today" ? "Today" : "Period total"}
            icon={icon(DollarSign)}
          />
        )}
        <StatCard
          title="Customers"
          testId="text-unique-customers"
          value={num(usage?.uniqueCustomers)}
          line="Unique walk-ins"
          icon={icon(Users)}
        />
      </div>

      <div
        className={mergeClassNames(
          "grid gap-4 md:grid-cols-2",
          isStaff ? "lg:grid-cols-3" : "lg:grid-cols-4",
        )}
        data-testid="row-secondary-stats"
      >
        <StatCard
          title="Avg Session"
          testId="text-avg-session"
          value={`${num(usage?.avgSessionDuration)} min`}
          line="Per customer"
          icon={icon(Clock)}
        />
        <StatCard
          title="Food Orders"
          testId="text-food-orders"
          value={num(usage?.totalFoodOrders)}
          line="Total orders"
          icon={icon(UtensilsCrossed)}
        />
        {!isStaff && (
          <StatCard
            title="Food Revenue"
            testId="text-food-revenue"
            value={`₹${figures.foodRevenue.toFixed(2)}`}
            line="From food sales"
            icon={icon(DollarSign)}
          />
        )}
        <StatCard
          title="Avg/Hour"
          testId="text-avg-bookings"
          value={figures.avgBookingsPerHour}
          line="Bookings/hr"
          icon={icon(Activity)}
        />
      </div>

      <Tabs value={tab} onValueChange={setTab}>
        <TabsList>
          <TabsTrigger value="overview">Overview</TabsTrigger>
          <TabsTrigger value="performance">Performance</TabsTrigger>
          <TabsTrigger value="insights">Insights</TabsTrigger>
        </TabsList>

        <KeptTabContent value="overview" shown={tab === "overview"} className="space-y-4">
          <OverviewCharts
            realtime={figures.realtime}
            categories={usage?.categoryUsage ?? NO_CATEGORIES}
            hourly={figures.hourly}
          />
        </KeptTabContent>

        <KeptTabContent value="performance" shown={tab === "performance"}>
          <RevenueBookingsChart hourly={figures.hourly} />
        </KeptTabContent>

        <TabsContent value="insights" className="space-y-4">
          <ChartCard
            id="peak-hours-chart"
            title="Peak Hours"
            description="Top 3 busiest hours"
            saveTestId="button-save-peak-hours"
            stem="peak-hours"
          >
            {!peak ? (
              <EmptyChart hint="No peak hours data available" />
            ) : (
              <div className="space-y-4">
                {figures.peakHours.map((hour, index) => (
                  <div
                    key={hour.hour}
                    className="flex items-center gap-3"
                    data-testid={`peak-hour-${index}`}
                  >
                    <span className="flex h-8 w-8 items-center justify-center rounded-full bg-purple-600 text-sm font-bold text-white">
                      #{index + 1}
                    </span>
                    <div className="flex-1">
                      <div className="flex justify-between text-sm">
                        <span className="font-medium">{hour.label}</span>
                        <span className="text-muted-foreground">{hour.bookings} bookings</span>
                      </div>
                      <div className="mt-1 h-2 rounded-full bg-muted">
                        <div
                          className="h-2 rounded-full bg-purple-600"
                          style={{ width: `${peakBarPercent(hour.bookings, topBookings)}%` }}
                        />
                      </div>
                    </div>
                  </div>
                ))}
                <div className="rounded-lg bg-purple-50 p-3 text-sm dark:bg-purple-950/40">
                  <p className="font-semibold">Peak Insight</p>
                  <p data-testid="text-peak-insight">
                    {peak.label} is your busiest hour with {peak.bookings} bookings
                    {peak.revenue !== 0 && ` generating ₹${peak.revenue.toFixed(2)}`}
                  </p>
                </div>
              </div>
            )}
          </ChartCard>
          {readsPrediction(range) && <TrafficPredictionCard query={predictionQuery} />}
        </TabsContent>
      </Tabs>
    </div>
  );
}
