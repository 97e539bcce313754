// The fixed field-to-column lists of every table, and the builder of the
// "SET col = $n" part of an update. Caller text never becomes SQL: a patch
// key that is not in the table's list is refused before any statement runs,
// and every value is a bound parameter.

import type { SqlValue } from "./database";
import { toSqlFlag, toSqlJson, toSqlJsonText, toSqlTime, toSqlValue } from "./sqlValue";

export type FieldKind = "value" | "flag" | "json" | "jsonText" | "time";

export interface FieldSpec {
  column: string;
  kind: FieldKind;
}

export type FieldColumns = Readonly<Record<string, FieldSpec>>;

const ENCODERS: Record<FieldKind, (value: unknown) => SqlValue> = {
  value: toSqlValue,
  flag: toSqlFlag,
  json: toSqlJson,
  jsonText: toSqlJsonText,
  time: toSqlTime,
};

function fields(entries: Record<string, string | [string, FieldKind]>): FieldColumns {
  const result: Record<string, FieldSpec> = {};
  for (const [field, spec] of Object.entries(entries)) {
    result[field] =
      typeof spec === "string"
        ? { column: spec, kind: "value" }
        : { column: spec[0], kind: spec[1] };
  }
  return Object.freeze(result);
}

/** Fields of bookings and booking_history between the booking code and `bonus`. */
const BOOKING_BODY = {
  groupId: "group_id",
  groupCode: "group_code",
  category: "category",
  seatNumber: "seat_number",
  seatName: "seat_name",
  customerName: "customer_name",
  whatsappNumber: "whatsapp_number",
  startTime: ["start_time", "time"],
  endTime: ["end_time", "time"],
  price: "price",
  status: "status",
  bookingType: ["booking_type", "json"],
  pausedRemainingTime: "paused_remaining_time",
  personCount: "person_count",
  paymentMethod: "payment_method",
  cashAmount: "cash_amount",
  upiAmount: "upi_amount",
  paymentStatus: "payment_status",
  lastPaymentAction: ["last_payment_action", "json"],
  foodOrders: ["food_orders", "json"],
  originalPrice: "original_price",
  discountApplied: "discount_applied",
  bonusHoursApplied: "bonus_hours_applied",
  promotionDetails: ["promotion_details", "json"],
  isPromotionalDiscount: ["is_promotional_discount", "flag"],
  isPromotionalBonus: ["is_promotional_bonus", "flag"],
  manualDiscountPercentage: "manual_discount_percentage",
  manualFreeHours: "manual_free_hours",
  discount: "discount",
  bonus: "bonus",
} satisfies Record<string, string | [string, FieldKind]>;

export const BOOKING_FIELDS = fields(BOOKING_BODY);

export const BOOKING_HISTORY_FIELDS = fields({
  bookingId: "booking_id",
  bookingCode: "booking_code",
  ...BOOKING_BODY,
  createdAt: ["created_at", "time"],
  archivedAt: ["archived_at", "time"],
});

export const SESSION_GROUP_FIELDS = fields({
  groupName: "group_name",
  category: "category",
  bookingType: ["booking_type", "json"],
});

export const FOOD_ITEM_FIELDS = fields({
  name: "name",
  price: "price",
  costPrice: "cost_price",
  currentStock: "current_stock",
  minStockLevel: "min_stock_level",
  inInventory: ["in_inventory", "flag"],
  category: "category",
  supplier: "supplier",
  expiryDate: "expiry_date",
});

export const STOCK_BATCH_FIELDS = fields({
  foodItemId: "food_item_id",
  quantity: "quantity",
  costPrice: "cost_price",
  supplier: "supplier",
  purchaseDate: ["purchase_date", "time"],
  expiryDate: "expiry_date",
  notes: "notes",
});

export const DEVICE_CONFIG_FIELDS = fields({
  category: "category",
  count: "count",
  seats: ["seats", "json"],
});

export const PRICING_CONFIG_FIELDS = fields({
  category: "category",
  duration: "duration",
  price: "price",
  personCount: "person_count",
});

export const HAPPY_HOURS_CONFIG_FIELDS = fields({
  category: "category",
  startTime: "start_time",
  endTime: "end_time",
  enabled: ["enabled", "flag"],
});

export const HAPPY_HOURS_PRICING_FIELDS = PRICING_CONFIG_FIELDS;

export const EXPENSE_FIELDS = fields({
  category: "category",
  description: "description",
  amount: "amount",
  date: ["date", "time"],
});

export const NOTIFICATION_FIELDS = fields({
  type: "type",
  title: "title",
  message: "message",
  entityType: "entity_type",
  entityId: "entity_id",
  activityLogId: "activity_log_id",
  isRead: ["is_read", "flag"],
});

/** `password` arrives here already replaced by its hash (users storage does that). */
export const USER_FIELDS = fields({
  username: "username",
  password: "password_hash",
  role: "role",
  onboardingCompleted: ["onboarding_completed", "flag"],
  profileImageUrl: "profile_image_url",
});

export const GAMING_CENTER_INFO_FIELDS = fields({
  name: "name",
  tagline: "tagline",
  description: "description",
  address: "address",
  country: "country",
  city: "city",
  state: "state",
  pincode: "pincode",
  phone: "phone",
  whatsappNumber: "whatsapp_number",
  email: "email",
  hours: "hours",
  monThuHours: "mon_thu_hours",
  friSunHours: "fri_sun_hours",
  googleMapsLink: "google_maps_link",
  slug: "slug",
  websiteEnabled: ["website_enabled", "flag"],
  heroImageUrl: "hero_image_url",
  logoImageUrl: "logo_image_url",
  websiteUrl: "website_url",
  startingPrice: "starting_price",
  cafeCategories: ["cafe_categories", "jsonText"],
  socialLinks: ["social_links", "jsonText"],
  timezone: "timezone",
});

export const GALLERY_IMAGE_FIELDS = fields({
  title: "title",
  imageUrl: "image_url",
  description: "description",
});

export const FACILITY_FIELDS = fields({ name: "name", description: "description", icon: "icon" });

export const GAME_FIELDS = fields({
  name: "name",
  description: "description",
  imageUrl: "image_url",
  category: "category",
});

export const DEVICE_MAINTENANCE_FIELDS = fields({
  category: "category",
  seatName: "seat_name",
  lastMaintenanceDate: ["last_maintenance_date", "time"],
  totalUsageHours: "total_usage_hours",
  totalSessions: "total_sessions",
  issuesReported: "issues_reported",
  maintenanceNotes: "maintenance_notes",
  status: "status",
});

export const STAFF_VISIBILITY_FIELDS = fields({
  pages: ["pages", "json"],
  dashboard: ["dashboard", "json"],
});

export const APP_SETTINGS_FIELDS = fields({
  theme: "theme",
  language: "language",
  notifications: ["notifications", "json"],
});

export const DIRECTORY_SYNC_FIELDS = fields({
  enabled: ["enabled", "flag"],
  serverUrl: "server_url",
  apiKey: "api_key",
  cafeSlug: "cafe_slug",
  lastSuccessAt: "last_success_at",
  lastAttemptAt: "last_attempt_at",
  lastError: "last_error",
});

/** The keys of a patch that carry a value (undefined means "not patched"). */
export function patchKeys(patch: object | null | undefined): string[] {
  if (!patch) return [];
  return Object.keys(patch).filter((key) => (patch as Record<string, unknown>)[key] !== undefined);
}

/** Throws before any SQL when a patch names a field the table does not have. */
export function assertKnownFields(
  table: string,
  columns: FieldColumns,
  patch: object | null | undefined,
): void {
  for (const key of patchKeys(patch)) {
    if (!Object.hasOwn(columns, key)) {
      throw new Error(`Cannot update ${table}: unknown field "${key}".`);
    }
  }
}

export interface SetClause {
  /** e.g. "status = $1, end_time = $2" */
  sql: string;
  values: SqlValue[];
  /** The number of the next free placeholder. */
  nextIndex: number;
}

/**
 * Builds "col = $n, ..." for the patched fields, in the patch's order,
 * numbering placeholders from `firstIndex`. Unknown keys throw.
 */
export function buildSetClause(
  table: string,
  columns: FieldColumns,
  patch: object,
  firstIndex = 1,
): SetClause {
  assertKnownFields(table, columns, patch);
  const parts: string[] = [];
  const values: SqlValue[] = [];
  let index = firstIndex;
  for (const key of patchKeys(patch)) {
    const spec = columns[key] as FieldSpec;
    parts.push(`${spec.column} = $${index}`);
    values.push(ENCODERS[spec.kind]((patch as Record<string, unknown>)[key]));
    index += 1;
  }
  return { sql: parts.join(", "), values, nextIndex: index };
}

/**
 * "UPDATE table SET col = $1, ... WHERE id = $n" for the patched fields of
 * the row `id`, or null when the patch has no field to write. Unknown keys
 * throw, as in buildSetClause.
 */
export function buildUpdateById(
  table: string,
  columns: FieldColumns,
  id: string,
  patch: object | null | undefined,
): { sql: string; values: SqlValue[] } | null {
  const set = buildSetClause(table, columns, patch ?? {});
  if (set.values.length === 0) return null;
  return {
    sql: `UPDATE ${table} SET ${set.sql} WHERE id = $${set.nextIndex}`,
    values: [...set.values, id],
  };
}
