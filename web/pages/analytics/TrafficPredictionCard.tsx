// The visitor-traffic prediction for today: peak, totals and a 24-hour chart.

import type { UseQueryResult } from "@tanstack/react-query";
import { Brain, Loader2 } from "lucide-react";
import {
  Area,
  CartesianGrid,
  ComposedChart,
  Legend,
  Line,
  ResponsiveContainer,
  Tooltip,
  XAxis,
  YAxis,
} from "recharts";
import { usePageShown } from "@/app/navigation/pageShown";
import type { TrafficPredictions } from "@/data/storage/predictionsTraffic";
import { mergeClassNames } from "@/ui/merge-class-names";
import { ChartCard, EmptyChart } from "./ChartCard";
import { twelveHourLabel } from "./analyticsView";

interface Point {
  label: string;
  predictedVisitors: number;
  confidence: string;
}

function PredictionTooltip({
  active,
  payload,
}: {
  active?: boolean;
  payload?: { payload: Point }[];
}) {
  const point = payload?.[0]?.payload;
  if (!active || !point) return null;
  return (
    <div className="rounded-md border bg-background p-2 text-sm shadow">
      <p className="font-semibold">{point.label}</p>
      <p>Predicted: {point.predictedVisitors} visitors</p>
      <p>Confidence: {point.confidence}</p>
    </div>
  );
}

function Tile({ label, value }: { label: string; value: string | number }) {
  return (
    <div className="rounded-lg bg-muted/60 p-3 text-center">
      <p className="text-xs text-muted-foreground">{label}</p>
      <p className="text-xl font-bold">{value}</p>
    </div>
  );
}

export function TrafficPredictionCard({
  query,
}: {
  query: UseQueryResult<TrafficPredictions | null>;
}) {
  const shown = usePageShown();
  const data = query.data;
  const points: Point[] = (data?.predictions ?? []).map((p) => ({
    label: twelveHourLabel(p.hour),
    predictedVisitors: p.predictedVisitors,
    confidence: p.confidence,
  }));

  let body;
  if (query.isPending) {
    body = (
      <div className="flex h-[250px] items-center justify-center gap-2 text-muted-foreground">
        <Loader2 className={mergeClassNames("h-5 w-5", shown && "animate-spin")} /> Generating
        predictions...
      </div>
    );
  } else if (!data || points.length === 0) {
    body = (
      <EmptyChart
        title="No Prediction Available"
        hint="Historical data is needed to make predictions"
      />
    );
  } else {
    body = (
      <div className="space-y-4">
        <div className="grid grid-cols-2 gap-3 md:grid-cols-4">
          <Tile label="Peak Hour" value={twelveHourLabel(data.summary.peakHour)} />
          <Tile label="Peak Visitors" value={data.summary.peakVisitors} />
          <Tile label="Total Predicted" value={data.summary.totalPredictedVisitors} />
          <Tile label="Avg/Hour" value={data.summary.averageVisitors} />
        </div>
        <div className="h-[400px]">
          <ResponsiveContainer width="100%" height="100%">
            <ComposedChart data={points}>
              <defs>
                <linearGradient id="traffic-fill" x1="0" y1="0" x2="0" y2="1">
                  <stop offset="5%" stopColor="#3b82f6" stopOpacity={0.8} />
                  <stop offset="95%" stopColor="#3b82f6" stopOpacity={0.1} />
                </linearGradient>
              </defs>
              <CartesianGrid strokeDasharray="3 3" />
              <XAxis dataKey="label" angle={-45} textAnchor="end" height={80} />
              <YAxis label={{ value: "Visitors", angle: -90, position: "insideLeft" }} />
              <Tooltip content={<PredictionTooltip />} />
              <Legend />
              <Area
                type="monotone"
                dataKey="predictedVisitors"
                name="Predicted Visitors"
                stroke="#3b82f6"
                strokeWidth={2}
                fill="url(#traffic-fill)"
                isAnimationActive={false}
              />
              <Line
                type="monotone"
                dataKey="predictedVisitors"
                name="Trend"
                stroke="#8b5cf6"
                strokeWidth={3}
                dot={{ r: 4, fill: "#8b5cf6" }}
                isAnimationActive={false}
              />
            </ComposedChart>
          </ResponsiveContainer>
        </div>
        {data.summary.insights.length > 0 && (
          <div className="rounded-lg border p-3 text-sm">
            <p className="font-semibold">Insights</p>
            <ul className="list-disc pl-5">
              {data.summary.insights.map((insight) => (
                <li key={insight}>{insight}</li>
              ))}
            </ul>
            <p className="mt-2 text-xs text-muted-foreground">
              Generated at: {new Date(data.generatedAt).toLocaleString()}
            </p>
          </div>
        )}
      </div>
    );
  }

  return (
    <ChartCard
      id="ai-traffic-prediction-chart"
      title={
        <span className="flex items-center gap-2">
          <Brain className="h-5 w-5 text-purple-600" /> Visitor Traffic Prediction
        </span>
      }
      description="Predicted visitor count by hour for today"
      saveTestId="button-save-traffic-prediction"
      stem="traffic-prediction"
    >
      {body}
    </ChartCard>
  );
}
