// Texts and levels of the predictive maintenance page.

import type { MaintenancePrediction } from "@/data/storage/predictions";

export type MaintenanceTab = "overview" | "high" | "medium" | "low";

export const MAINTAINED_NOTES = "Maintenance completed via predictions";

/** "<n>d ago" whenever the days are a number (0 included); "Never" without a service. */
export function lastServiceText(days: number | null | undefined): string {
  return typeof days === "number" && Number.isFinite(days) ? `${days}d ago` : "Never";
}

export function predictionsAt(
  predictions: readonly MaintenancePrediction[],
  level: "high" | "medium" | "low",
): MaintenancePrediction[] {
  return predictions.filter((p) => p.riskLevel === level);
}

/** The loading bar: +10 every 200 ms while loading, held at 90 until done. */
export const PROGRESS_TICK_MS = 200;
export const nextProgress = (progress: number) => Math.min(90, progress + 10);
