// The two prediction reports: per-seat maintenance risk and visitor traffic
// by hour. Both count every history copy and are computed on each request.

import { getDatabase, type SqlRow } from "../database";
import { toDateOrNow, toDateOrNull } from "../mappers";
import { safeJsonParse } from "../safeJsonParse";
import { selectHistoryRows } from "./historyRows";
import {
  readSeatLengths,
  seatKey,
  seatUsageFromEveryRow,
  seatUsageFromLengths,
  type SeatUsage,
} from "./seatUsage";
import {
  assessSeatRisk,
  usageHoursToOneDecimal,
  type MaintenanceRiskLevel,
} from "./maintenanceScore";
import {
  computeTrafficPredictions,
  trafficFromHourCounts,
  type TrafficPredictions,
} from "./predictionsTraffic";
import { trafficHoursInSql } from "./trafficHours";

export interface MaintenancePrediction {
  category: string;
  seatName: string;
  riskLevel: MaintenanceRiskLevel;
  recommendedAction: string;
  estimatedDaysUntilMaintenance: number;
  reasoning: string;
  metrics: {
    usageHours: number;
    totalSessions: number;
    issuesReported: number;
    daysSinceLastMaintenance: number | null;
  };
}

export interface MaintenancePredictions {
  predictions: MaintenancePrediction[];
  summary: {
    highRiskDevices: number;
    mediumRiskDevices: number;
    lowRiskDevices: number;
    totalDevices: number;
    recommendedActions: string[];
  };
  generatedAt: string;
}

const SPECIFICATIONS = "__specifications__";
const DAY = 86_400_000;
const RISK_ORDER: Record<MaintenanceRiskLevel, number> = { high: 0, medium: 1, low: 2 };

/** Seat names of a stored seat list, without the specifications entry. */
export function maintenanceSeatNames(seats: unknown): string[] {
  if (!Array.isArray(seats)) return [];
  const names: string[] = [];
  for (const entry of seats) {
    let name: unknown = entry;
    if (entry !== null && typeof entry === "object") name = (entry as { name?: unknown }).name;
    if (typeof name !== "string") continue;
    const trimmed = name.trim();
    if (trimmed === "" || trimmed.startsWith(SPECIFICATIONS)) continue;
    names.push(trimmed);
  }
  return names;
}

export async function getMaintenancePredictions(): Promise<MaintenancePredictions> {
  // The three reads go to the bridge together, which answers them side by side.
  const [seats, lengths, records] = await Promise.all([
    readConfiguredSeats(),
    readSeatLengths(),
    readMaintenanceRecords(),
  ]);
  const usage = lengths
    ? seatUsageFromLengths(lengths, new Set(seats.map((seat) => seat.key)))
    : await seatUsageFromEveryRow();
  return predictionsFromUsage(seats, usage, records);
}

/**
 * The same predictions from every history row, summed here: the yardstick of
 * the ones read through SQL's lengths.
 */
export async function maintenanceFromEveryRow(): Promise<MaintenancePredictions> {
  const seats = await readConfiguredSeats();
  const usage = await seatUsageFromEveryRow();
  return predictionsFromUsage(seats, usage, await readMaintenanceRecords());
}

interface ConfiguredSeat {
  category: string;
  seatName: string;
  key: string;
}

/** Every configured seat, by category in order, then in its list's order. */
async function readConfiguredSeats() {
  const db = await getDatabase();
  const configs = await db.select("SELECT category, seats FROM device_configs ORDER BY category");
  const seats: ConfiguredSeat[] = [];
  for (const config of configs) {
    const category = String(config.category);
    for (const seatName of maintenanceSeatNames(safeJsonParse<unknown>(config.seats, []))) {
      seats.push({ category, seatName, key: seatKey(category, seatName) });
    }
  }
  return seats;
}

async function readMaintenanceRecords(): Promise<SqlRow[]> {
  const db = await getDatabase();
  try {
    return await db.select("SELECT * FROM device_maintenance");
  } catch {
    // Without maintenance records every seat simply has none.
    return [];
  }
}

function predictionsFromUsage(
  seats: readonly ConfiguredSeat[],
  usage: ReadonlyMap<string, SeatUsage>,
  records: readonly SqlRow[],
): MaintenancePredictions {
  const maintenance = new Map<string, SqlRow>();
  for (const row of records) {
    const key = seatKey(row.category, row.seat_name);
    if (!maintenance.has(key)) maintenance.set(key, row);
  }

  const now = Date.now();
  const predictions: MaintenancePrediction[] = [];
  for (const { category, seatName, key } of seats) {
    const seatUsage = usage.get(key) ?? { sessions: 0, hours: 0 };
    const record = maintenance.get(key);
    const issues = Number(record?.issues_reported) || 0;
    const serviced = toDateOrNull(record?.last_maintenance_date);
    const days = serviced ? Math.floor((now - serviced.getTime()) / DAY) : null;
    const risk = assessSeatRisk({
      usageHours: seatUsage.hours,
      sessions: seatUsage.sessions,
      issues,
      daysSinceMaintenance: days,
    });
    predictions.push({
      category,
      seatName,
      riskLevel: risk.riskLevel,
      recommendedAction: risk.recommendedAction,
      estimatedDaysUntilMaintenance: risk.estimatedDaysUntilMaintenance,
      reasoning: risk.reasoning,
      metrics: {
        usageHours: usageHoursToOneDecimal(seatUsage.hours),
        totalSessions: seatUsage.sessions,
        issuesReported: issues,
        daysSinceLastMaintenance: days,
      },
    });
  }
  predictions.sort((a, b) => RISK_ORDER[a.riskLevel] - RISK_ORDER[b.riskLevel]);
  const count = (level: MaintenanceRiskLevel) =>
    predictions.filter((p) => p.riskLevel === level).length;
  const high = count("high");
  const medium = count("medium");
  const recommendedActions: string[] = [];
  if (high > 0) recommendedActions.push(`${high} device(s) require immediate attention`);
  if (medium > 0)
    recommendedActions.push(`Schedule preventive maintenance for ${medium} device(s)`);
  return {
    predictions,
    summary: {
      highRiskDevices: high,
      mediumRiskDevices: medium,
      lowRiskDevices: count("low"),
      totalDevices: predictions.length,
      recommendedActions,
    },
    generatedAt: new Date(now).toISOString(),
  };
}

export async function getTrafficPredictions(): Promise<TrafficPredictions> {
  const counted = await trafficHoursInSql();
  if (counted) return trafficFromHourCounts(counted.counts, counted.sessions, new Date());
  return trafficFromEveryRow();
}

/**
 * The same predictions from every history row, counted here: the browser
 * stub's way, and the yardstick of the one counted in SQL.
 */
export async function trafficFromEveryRow(): Promise<TrafficPredictions> {
  const rows = await selectHistoryRows({ columns: ["status", "start_time"], orderBy: "rowid" });
  return computeTrafficPredictions(
    rows.map((row) => ({
      status: typeof row.status === "string" ? row.status : null,
      startTime: toDateOrNow(row.start_time),
    })),
    new Date(),
  );
}

export const predictionsStorage = { getMaintenancePredictions, getTrafficPredictions };
