// Fixed scoring rules behind the per-seat maintenance prediction. Each of
// four signals scores 1 to 3; the total (4 to 12) picks the risk level.

import type { MaintenanceRiskLevel } from "../valueSets";

export type { MaintenanceRiskLevel };

export interface SeatUsageSignals {
  usageHours: number;
  sessions: number;
  issues: number;
  /** Whole days since the last service, or null when never serviced. */
  daysSinceMaintenance: number | null;
}

export interface SeatRisk {
  score: number;
  riskLevel: MaintenanceRiskLevel;
  recommendedAction: string;
  estimatedDaysUntilMaintenance: number;
  reasoning: string;
}

/** The usage hours' share of the score. */
export function usageScore(hours: number): number {
  return hours > 500 ? 3 : hours > 200 ? 2 : 1;
}

/** Usage hours to one decimal, as a prediction's metrics give them. */
export const usageHoursToOneDecimal = (hours: number) => Math.round(hours * 10) / 10;

export function maintenanceScore(signals: SeatUsageSignals): number {
  const usage = usageScore(signals.usageHours);
  const sessions = signals.sessions > 100 ? 3 : signals.sessions > 50 ? 2 : 1;
  const issues = signals.issues > 3 ? 3 : signals.issues > 1 ? 2 : 1;
  const days = signals.daysSinceMaintenance;
  const age = days === null ? 2 : days > 60 ? 3 : days > 30 ? 2 : 1;
  return usage + sessions + issues + age;
}

export function assessSeatRisk(signals: SeatUsageSignals): SeatRisk {
  const score = maintenanceScore(signals);
  const hours = Math.round(signals.usageHours);
  if (score >= 10) {
    const service =
      signals.daysSinceMaintenance === null
        ? "No maintenance history."
        : `Last serviced ${signals.daysSinceMaintenance} days ago.`;
    return {
      score,
      riskLevel: "high",
      recommendedAction: "Schedule immediate maintenance check.",
      estimatedDaysUntilMaintenance: 7,
      reasoning: `High usage (${hours}h) with ${signals.issues} reported issues. ${service}`,
    };
  }
  if (score >= 7) {
    return {
      score,
      riskLevel: "medium",
      recommendedAction: "Plan maintenance within next 2-4 weeks.",
      estimatedDaysUntilMaintenance: 21,
      reasoning: `Moderate usage (${hours}h) with ${signals.sessions} sessions. Consider preventive maintenance.`,
    };
  }
  return {
    score,
    riskLevel: "low",
    recommendedAction: "Continue regular monitoring.",
    estimatedDaysUntilMaintenance: 60,
    reasoning: `Normal usage (${hours}h). Device health appears stable.`,
  };
}
