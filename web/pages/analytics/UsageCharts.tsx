// The chart cards of the usage figures: the overview's occupancy trend,
// category distribution and hourly activity, and the performance tab's
// revenue and bookings. Each chart is drawn again only when its own series
// changes, not when the rest of the page does (the Refresh button's spin, a
// new reading with the same figures): a chart costs the page's thread far
// more than everything around it.

import { dequal } from "dequal";
import { memo, type ComponentType, type ReactNode } from "react";
import {
  Area,
  AreaChart,
  Bar,
  BarChart,
  CartesianGrid,
  Cell,
  ComposedChart,
  Legend,
  Line,
  Pie,
  PieChart,
  ResponsiveContainer,
  Tooltip,
  XAxis,
  YAxis,
} from "recharts";
import type { CategoryUsage } from "@/data/storage/analyticsUsage";
import { chartTooltipStyle } from "@/ui/chart-tooltip";
import { chartPalette, type AnalyticsFigures } from "./analyticsView";
import { ChartCard, EmptyChart } from "./ChartCard";

export type RealtimeSeries = AnalyticsFigures["realtime"];
export type HourlySeries = AnalyticsFigures["hourly"];

export function OccupancyTrendChart({ data }: { data: RealtimeSeries }) {
  return (
    <ResponsiveContainer width="100%" height="100%">
      <AreaChart data={data}>
        <defs>
          <linearGradient id="occupancy-fill" x1="0" y1="0" x2="0" y2="1">
            <stop offset="5%" stopColor="#8b5cf6" stopOpacity={0.8} />
            <stop offset="95%" stopColor="#8b5cf6" stopOpacity={0.1} />
          </linearGradient>
        </defs>
        <CartesianGrid strokeDasharray="3 3" />
        <XAxis dataKey="label" />
        <YAxis />
        <Tooltip {...chartTooltipStyle} />
        <Legend />
        <Area
          type="monotone"
          dataKey="occupancy"
          name="Occupied"
          stroke="#8b5cf6"
          fill="url(#occupancy-fill)"
          isAnimationActive={false}
        />
        <Area
          type="monotone"
          dataKey="capacity"
          name="Capacity"
          stroke="#3b82f6"
          fill="none"
          strokeDasharray="5 5"
          isAnimationActive={false}
        />
      </AreaChart>
    </ResponsiveContainer>
  );
}

export function CategoryDistributionChart({ data }: { data: readonly CategoryUsage[] }) {
  return (
    <ResponsiveContainer width="100%" height="100%">
      <PieChart>
        <Pie
          data={data}
          dataKey="occupied"
          nameKey="category"
          cx="50%"
          cy="50%"
          outerRadius={80}
          labelLine={false}
          label={({ payload }: { payload?: { category: string; percentage: number } }) =>
            payload ? `${payload.category}: ${payload.percentage}%` : ""
          }
          isAnimationActive={false}
        >
          {data.map((entry, i) => (
            <Cell key={entry.category} fill={chartPalette[i % chartPalette.length]} />
          ))}
        </Pie>
        <Tooltip {...chartTooltipStyle} />
      </PieChart>
    </ResponsiveContainer>
  );
}

export function HourlyActivityChart({ data }: { data: HourlySeries }) {
  return (
    <ResponsiveContainer width="100%" height="100%">
      <BarChart data={data}>
        <CartesianGrid strokeDasharray="3 3" />
        <XAxis dataKey="label" />
        <YAxis allowDecimals={false} />
        <Tooltip {...chartTooltipStyle} />
        <Bar
          dataKey="bookings"
          name="Bookings"
          fill="#8b5cf6"
          radius={[6, 6, 0, 0]}
          isAnimationActive={false}
        />
      </BarChart>
    </ResponsiveContainer>
  );
}

export function RevenueBookingsDrawing({ data }: { data: HourlySeries }) {
  return (
    <ResponsiveContainer width="100%" height="100%">
      <ComposedChart data={data}>
        <CartesianGrid strokeDasharray="3 3" />
        <XAxis dataKey="label" />
        <YAxis yAxisId="left" />
        <YAxis yAxisId="right" orientation="right" allowDecimals={false} />
        <Tooltip {...chartTooltipStyle} />
        <Legend />
        <Bar
          yAxisId="left"
          dataKey="revenue"
          name="Revenue (₹)"
          fill="#10b981"
          radius={[6, 6, 0, 0]}
          isAnimationActive={false}
        />
        <Line
          yAxisId="right"
          type="monotone"
          dataKey="bookings"
          name="Bookings"
          stroke="#8b5cf6"
          strokeWidth={2}
          isAnimationActive={false}
        />
      </ComposedChart>
    </ResponsiveContainer>
  );
}

/** A chart, drawn again only when it is another chart or its props differ. */
const ChartDrawing = memo(
  function ChartDrawing<P extends object>({
    chart: Chart,
    props,
  }: {
    chart: ComponentType<P>;
    props: P;
  }) {
    return <Chart {...props} />;
  },
  (before, after) => before.chart === after.chart && dequal(before.props, after.props),
) as <P extends object>(props: { chart: ComponentType<P>; props: P }) => ReactNode;

/** A usage chart's card: its chart, or what to do when there is nothing to draw. */
function UsageChartCard<P extends object>({
  stem,
  title,
  description,
  empty,
  emptyTitle,
  boxClass,
  testId,
  chart,
  props,
}: {
  stem: string;
  title: string;
  description: string;
  /** The hint shown instead of the chart; null when there is a chart to draw. */
  empty: string | null;
  emptyTitle?: string;
  boxClass: string;
  testId?: string;
  chart: ComponentType<P>;
  props: P;
}) {
  return (
    <ChartCard
      id={`${stem}-chart`}
      title={title}
      description={description}
      saveTestId={`button-save-${stem}`}
      stem={stem}
    >
      {empty !== null ? (
        <EmptyChart title={emptyTitle} hint={empty} />
      ) : (
        <div className={boxClass} data-testid={testId}>
          <ChartDrawing chart={chart} props={props} />
        </div>
      )}
    </ChartCard>
  );
}

export const OverviewCharts = memo(function OverviewCharts({
  realtime,
  categories,
  hourly,
}: {
  realtime: RealtimeSeries;
  categories: readonly CategoryUsage[];
  hourly: HourlySeries;
}) {
  return (
    <>
      <UsageChartCard
        stem="occupancy-trend"
        title="Occupancy Trend"
        description="Real-time seat utilization over time"
        empty={realtime.length === 0 ? "Create bookings to see trends" : null}
        emptyTitle="No Data Available"
        boxClass="h-[300px]"
        chart={OccupancyTrendChart}
        props={{ data: realtime }}
      />
      <div className="grid gap-4 lg:grid-cols-2">
        <UsageChartCard
          stem="category-distribution"
          title="Category Distribution"
          description="Usage by device category"
          empty={categories.length === 0 ? "Configure categories in Settings" : null}
          boxClass="h-[250px]"
          chart={CategoryDistributionChart}
          props={{ data: categories }}
        />
        <UsageChartCard
          stem="hourly-activity"
          title="Hourly Activity"
          description="Bookings throughout the day"
          empty={hourly.length === 0 ? "No bookings yet" : null}
          boxClass="h-[250px]"
          testId="chart-hourly-activity"
          chart={HourlyActivityChart}
          props={{ data: hourly }}
        />
      </div>
    </>
  );
});

export const RevenueBookingsChart = memo(function RevenueBookingsChart({
  hourly,
}: {
  hourly: HourlySeries;
}) {
  return (
    <UsageChartCard
      stem="revenue-bookings"
      title="Revenue & Bookings"
      description="Combined performance metrics"
      empty={hourly.length === 0 ? "Create bookings to see performance data" : null}
      boxClass="h-[350px]"
      chart={RevenueBookingsDrawing}
      props={{ data: hourly }}
    />
  );
});
