// JSON values kept in text columns.

/** The card part of a booking's last payment: two-decimal text, "0", or unknown. */
export interface LastPaymentAction {
  cardAmount?: string | null;
}

/** Always the JSON null in rows this system writes; carried and copied unchanged. */
export type PromotionDetails = unknown;

/** One food line of a booking. A line's amount is price x quantity. */
export interface FoodOrderLine {
  foodId: string;
  foodName: string;
  /** The catalogue's unit price text at the time of ordering, e.g. "50". */
  price: string;
  /** Whole number of units, at least 1 (a missing quantity counts as 1). */
  quantity?: number;
}

/** Link name to address. */
export type SocialLinks = Record<string, string>;

export interface ReconciliationAdjustment {
  id: string;
  name: string;
  soldUnits: number;
  beforeStock: number;
  afterStock: number;
  deductedUnits: number;
}

export interface ReconciliationPlan {
  totalFoodRevenue: number;
  totalSoldUnits: number;
  totalDeductedUnits: number;
  unaccountedUnits: number;
  adjustments: ReconciliationAdjustment[];
}

/** One seat of a device category's seat list (object form). */
export interface SeatEntry {
  name: string;
  visible: boolean;
}

/** Free keys and values describing a category's devices. */
export type DeviceSpecifications = Record<string, unknown>;

/**
 * An element of a stored seat list: a seat entry (object or plain name), the
 * "__specifications__:" text entry, or its read-only object form.
 */
export type SeatListElement =
  | SeatEntry
  | string
  | number
  | { name: "__specifications__"; specifications: DeviceSpecifications }
  | { name?: unknown; visible?: unknown; number?: unknown; seatNumber?: unknown };
