import type { SqlRow } from "../database";
import type {
  DeviceConfig,
  DeviceMaintenance,
  HappyHoursConfig,
  HappyHoursPricing,
  MaintenanceStatus,
  PricingConfig,
  SeatListElement,
} from "../records";
import { isRow, jsonList, numberOr, text, textOrNull, toDateOrNow, toDateOrNull } from "./decode";

export function mapDeviceConfigRow(row: SqlRow | null | undefined): DeviceConfig | null {
  if (!isRow(row)) return null;
  return {
    id: text(row, "id"),
    category: text(row, "category"),
    count: numberOr(row, "count", 0),
    seats: jsonList<SeatListElement>(row, "seats"),
  };
}

export function mapPricingConfigRow(row: SqlRow | null | undefined): PricingConfig | null {
  if (!isRow(row)) return null;
  return {
    id: text(row, "id"),
    category: text(row, "category"),
    duration: text(row, "duration"),
    price: text(row, "price"),
    personCount: numberOr(row, "person_count", 1),
  };
}

export function mapHappyHoursConfigRow(row: SqlRow | null | undefined): HappyHoursConfig | null {
  if (!isRow(row)) return null;
  return {
    id: text(row, "id"),
    category: text(row, "category"),
    startTime: text(row, "start_time"),
    endTime: text(row, "end_time"),
    enabled: numberOr(row, "enabled", 0),
  };
}

/** happy_hours_pricing has the columns of pricing_configs, read the same way. */
export const mapHappyHoursPricingRow: (row: SqlRow | null | undefined) => HappyHoursPricing | null =
  mapPricingConfigRow;

export function mapDeviceMaintenanceRow(row: SqlRow | null | undefined): DeviceMaintenance | null {
  if (!isRow(row)) return null;
  return {
    id: text(row, "id"),
    category: text(row, "category"),
    seatName: text(row, "seat_name"),
    lastMaintenanceDate: toDateOrNull(row.last_maintenance_date),
    totalUsageHours: numberOr(row, "total_usage_hours", 0),
    totalSessions: numberOr(row, "total_sessions", 0),
    issuesReported: numberOr(row, "issues_reported", 0),
    maintenanceNotes: textOrNull(row, "maintenance_notes"),
    status: (textOrNull(row, "status") ?? "healthy") as MaintenanceStatus,
    createdAt: toDateOrNow(row.created_at),
    updatedAt: toDateOrNull(row.updated_at),
  };
}
