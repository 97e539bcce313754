// The value sets stored in the database, as const lists with their types.

export const BOOKING_STATUSES = ["running", "paused", "upcoming", "expired", "completed"] as const;
export type BookingStatus = (typeof BOOKING_STATUSES)[number];

/** Statuses that some readers skip; nothing in this system writes them. */
export const INACTIVE_BOOKING_STATUSES = [
  "cancelled",
  "canceled",
  "deleted",
  "no_show",
  "no-show",
  "archived",
] as const;

export const PAYMENT_STATUSES = ["unpaid", "paid"] as const;
export type PaymentStatus = (typeof PAYMENT_STATUSES)[number];

export const PAYMENT_METHODS = ["cash", "upi_online", "card", "split"] as const;
export type PaymentMethod = (typeof PAYMENT_METHODS)[number];

export const BOOKING_TYPE_TAGS = ["walk-in", "upcoming", "happy-hours"] as const;
export type BookingTypeTag = (typeof BOOKING_TYPE_TAGS)[number];

/** Device categories are an open set of names; these two are seeded into an empty venue. */
export type DeviceCategory = string;
export const SEEDED_DEVICE_CATEGORIES = [
  { category: "PC", count: 30 },
  { category: "PS5", count: 20 },
] as const;

export const USER_ROLES = ["admin", "staff"] as const;
export type UserRole = (typeof USER_ROLES)[number];

export const FOOD_CATEGORIES = ["trackable", "made-to-order"] as const;
export type FoodCategory = (typeof FOOD_CATEGORIES)[number];

export const STOCK_ADJUSTMENT_TYPES = ["add", "remove"] as const;
export type StockAdjustmentType = (typeof STOCK_ADJUSTMENT_TYPES)[number];

export const MAINTENANCE_STATUSES = ["healthy", "needs_repair", "has_glitch"] as const;
export type MaintenanceStatus = (typeof MAINTENANCE_STATUSES)[number];

export const DEVICE_ISSUE_TYPES = ["repair", "glitch"] as const;
export type DeviceIssueType = (typeof DEVICE_ISSUE_TYPES)[number];

export const MAINTENANCE_RISK_LEVELS = ["high", "medium", "low"] as const;
export type MaintenanceRiskLevel = (typeof MAINTENANCE_RISK_LEVELS)[number];

export const PREDICTION_CONFIDENCES = ["high", "low"] as const;
export type PredictionConfidence = (typeof PREDICTION_CONFIDENCES)[number];

export const NOTIFICATION_TYPES = [
  "booking",
  "payment",
  "inventory",
  "activity",
  "expense",
  "alert",
] as const;
export type NotificationType = (typeof NOTIFICATION_TYPES)[number];

export const ACTIVITY_ACTIONS = ["create", "update", "delete", "login", "logout"] as const;
export type ActivityAction = (typeof ACTIVITY_ACTIONS)[number];

export const ACTIVITY_ENTITY_TYPES = [
  "device-config",
  "food",
  "food-item",
  "booking",
  "user",
  "staff",
  "profile",
  "staff-visibility",
  "app-setting",
  "gaming-center-info",
  "settings",
  "authentication",
  "config",
] as const;
export type ActivityEntityType = (typeof ACTIVITY_ENTITY_TYPES)[number];

export const REPORT_PERIODS = ["daily", "weekly", "monthly"] as const;
export type ReportPeriod = (typeof REPORT_PERIODS)[number];

export const ANALYTICS_TIME_RANGES = ["today", "week", "month", "all"] as const;
export type AnalyticsTimeRange = (typeof ANALYTICS_TIME_RANGES)[number];

export const RECONCILIATION_STATUSES = ["pending", "complete"] as const;
export type ReconciliationStatus = (typeof RECONCILIATION_STATUSES)[number];

export const LISTING_SEAT_STATUSES = ["in_use", "available"] as const;
export type ListingSeatStatus = (typeof LISTING_SEAT_STATUSES)[number];
