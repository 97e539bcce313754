// Visitor traffic by hour of the day, counted from every history copy whose
// session actually ran. A booking archived twice counts twice here.

import { hourLabel } from "./analyticsUsage";

import type { PredictionConfidence } from "../valueSets";

export type { PredictionConfidence };

export interface TrafficPrediction {
  hour: string;
  predictedVisitors: number;
  confidence: PredictionConfidence;
}

export interface TrafficPredictions {
  predictions: TrafficPrediction[];
  summary: {
    peakHour: string;
    peakVisitors: number;
    totalPredictedVisitors: number;
    averageVisitors: number;
    insights: string[];
  };
  generatedAt: string;
}

/** The statuses of sessions that actually ran. */
export const RAN_STATUSES = ["running", "paused", "expired", "completed"] as const;
const RAN = new Set<string>(RAN_STATUSES);

export interface TrafficSourceRow {
  status: string | null;
  startTime: Date | null;
}

export function computeTrafficPredictions(
  rows: readonly TrafficSourceRow[],
  now: Date,
): TrafficPredictions {
  const kept = rows.filter((row) => RAN.has(row.status ?? ""));
  const counts = new Array<number>(24).fill(0);
  for (const row of kept) {
    if (row.startTime === null || Number.isNaN(row.startTime.getTime())) continue;
    counts[row.startTime.getHours()]! += 1;
  }
  return trafficFromHourCounts(counts, kept.length, now);
}

/**
 * The predictions from the sessions that ran counted by local start hour
 * (`counts`, 24 of them), `sessions` of them in all.
 */
export function trafficFromHourCounts(
  counts: readonly number[],
  sessions: number,
  now: Date,
): TrafficPredictions {
  const confidence: PredictionConfidence = sessions > 0 ? "high" : "low";
  let peak = 0;
  counts.forEach((count, hour) => {
    if (count > counts[peak]!) peak = hour;
  });
  const total = counts.reduce((sum, count) => sum + count, 0);
  return {
    predictions: counts.map((count, hour) => ({
      hour: hourLabel(hour),
      predictedVisitors: count,
      confidence,
    })),
    summary: {
      peakHour: hourLabel(peak),
      peakVisitors: counts[peak]!,
      totalPredictedVisitors: total,
      averageVisitors: Math.round(total / 24),
      insights: [
        sessions > 0
          ? "Based on persisted booking history"
          : "No completed or active sessions are available yet",
      ],
    },
    generatedAt: now.toISOString(),
  };
}
