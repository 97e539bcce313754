// The record types the pages see, one per table, with camelCase fields.
// Money amounts stay decimal text; flags stay the integers 0 and 1; JSON
// columns whose stored text is the JSON null read as null.

import type {
  DeviceSpecifications,
  FoodOrderLine,
  LastPaymentAction,
  PromotionDetails,
  ReconciliationPlan,
  SeatListElement,
  SocialLinks,
} from "./jsonValues";
import type {
  ActivityAction,
  ActivityEntityType,
  BookingStatus,
  BookingTypeTag,
  DeviceCategory,
  FoodCategory,
  MaintenanceStatus,
  NotificationType,
  PaymentMethod,
  PaymentStatus,
  ReconciliationStatus,
  UserRole,
} from "./valueSets";

export type * from "./jsonValues";
export type * from "./valueSets";

/** A flag as stored: 0 or 1. */
export type Flag = number;

export interface Booking {
  id: string;
  bookingCode: string;
  groupId: string | null;
  groupCode: string | null;
  category: DeviceCategory;
  seatNumber: number;
  seatName: string;
  customerName: string;
  whatsappNumber: string | null;
  startTime: Date;
  endTime: Date;
  price: string;
  status: BookingStatus;
  bookingType: readonly BookingTypeTag[] | null;
  pausedRemainingTime: number | null;
  personCount: number;
  paymentMethod: PaymentMethod | null;
  cashAmount: string | null;
  upiAmount: string | null;
  paymentStatus: PaymentStatus;
  lastPaymentAction: Readonly<LastPaymentAction> | null;
  foodOrders: readonly Readonly<FoodOrderLine>[] | null;
  originalPrice: string | null;
  discountApplied: string | null;
  bonusHoursApplied: string | null;
  promotionDetails: PromotionDetails | null;
  isPromotionalDiscount: Flag;
  isPromotionalBonus: Flag;
  manualDiscountPercentage: number | null;
  manualFreeHours: string | null;
  discount: string | null;
  bonus: string | null;
  createdAt: Date;
}

export interface BookingHistoryEntry {
  id: string;
  bookingId: string;
  bookingCode: string | null;
  groupId: string | null;
  groupCode: string | null;
  category: DeviceCategory;
  seatNumber: number;
  seatName: string;
  customerName: string;
  whatsappNumber: string | null;
  startTime: Date;
  endTime: Date;
  price: string;
  status: BookingStatus;
  bookingType: readonly BookingTypeTag[] | null;
  pausedRemainingTime: number | null;
  personCount: number;
  paymentMethod: PaymentMethod | null;
  cashAmount: string | null;
  upiAmount: string | null;
  /** Derived, never stored: from the last payment action, else the price of a card payment. */
  cardAmount: string | null;
  paymentStatus: PaymentStatus;
  lastPaymentAction: Readonly<LastPaymentAction> | null;
  foodOrders: readonly Readonly<FoodOrderLine>[] | null;
  originalPrice: string | null;
  discountApplied: string | null;
  bonusHoursApplied: string | null;
  promotionDetails: PromotionDetails | null;
  isPromotionalDiscount: Flag;
  isPromotionalBonus: Flag;
  manualDiscountPercentage: number | null;
  manualFreeHours: string | null;
  discount: string | null;
  bonus: string | null;
  createdAt: Date;
  archivedAt: Date | null;
}

export interface SessionGroup {
  id: string;
  groupCode: string;
  groupName: string;
  category: DeviceCategory;
  bookingType: BookingTypeTag[] | null;
  createdAt: Date;
}

export interface FoodItem {
  id: string;
  name: string;
  price: string;
  costPrice: string | null;
  currentStock: number;
  minStockLevel: number;
  inInventory: Flag;
  category: FoodCategory;
  supplier: string | null;
  expiryDate: Date | null;
}

export interface StockBatch {
  id: string;
  foodItemId: string;
  quantity: number;
  costPrice: string;
  supplier: string | null;
  purchaseDate: Date;
  expiryDate: Date | null;
  notes: string | null;
  createdAt: Date;
}

export interface DeviceConfig {
  id: string;
  category: DeviceCategory;
  count: number;
  seats: SeatListElement[] | null;
}

export interface PricingConfig {
  id: string;
  category: DeviceCategory;
  /** A duration label such as "1 hour". */
  duration: string;
  price: string;
  personCount: number;
}

export interface HappyHoursConfig {
  id: string;
  category: DeviceCategory;
  /** 24-hour HH:MM. */
  startTime: string;
  /** 24-hour HH:MM. */
  endTime: string;
  enabled: Flag;
}

export interface HappyHoursPricing {
  id: string;
  category: DeviceCategory;
  duration: string;
  price: string;
  personCount: number;
}

export interface Expense {
  id: string;
  category: string;
  description: string;
  amount: string;
  date: Date;
  createdAt: Date;
}

export interface ActivityLog {
  id: string;
  userId: string;
  username: string;
  userRole: UserRole;
  action: ActivityAction;
  entityType: ActivityEntityType | null;
  entityId: string | null;
  details: string | null;
  createdAt: Date;
}

export interface Notification {
  id: string;
  type: NotificationType;
  title: string;
  message: string;
  entityType: string | null;
  entityId: string | null;
  activityLogId: string | null;
  isRead: Flag;
  createdAt: Date;
}

/** An account without its password hash. */
export interface User {
  id: string;
  username: string;
  role: UserRole;
  onboardingCompleted: Flag;
  profileImageUrl: string | null;
  createdAt: Date;
  updatedAt: Date | null;
}

/** Only the password checks see the hash. */
export interface UserWithPasswordHash extends User {
  passwordHash: string | null;
}

export interface GamingCenterInfo {
  id: string;
  name: string;
  tagline: string | null;
  description: string;
  address: string;
  country: string;
  city: string | null;
  state: string | null;
  pincode: string | null;
  phone: string;
  whatsappNumber: string | null;
  email: string | null;
  hours: string;
  monThuHours: string | null;
  friSunHours: string | null;
  googleMapsLink: string | null;
  slug: string | null;
  /** Always 1, whatever the column holds. */
  websiteEnabled: 1;
  heroImageUrl: string | null;
  logoImageUrl: string | null;
  websiteUrl: string | null;
  startingPrice: string | null;
  cafeCategories: string[] | null;
  socialLinks: SocialLinks | null;
  timezone: string;
  updatedAt: Date | null;
}

export interface GalleryImage {
  id: string;
  title: string;
  imageUrl: string;
  description: string | null;
  createdAt: Date;
}

export interface Facility {
  id: string;
  name: string;
  description: string;
  icon: string;
}

export interface Game {
  id: string;
  name: string;
  description: string | null;
  imageUrl: string | null;
  category: string;
}

export interface DeviceMaintenance {
  id: string;
  category: DeviceCategory;
  seatName: string;
  lastMaintenanceDate: Date | null;
  totalUsageHours: number;
  totalSessions: number;
  issuesReported: number;
  maintenanceNotes: string | null;
  status: MaintenanceStatus;
  createdAt: Date;
  updatedAt: Date | null;
}

export interface StaffVisibilitySettings {
  id: string;
  pages: Record<string, unknown> | null;
  dashboard: Record<string, unknown> | null;
  /** Raw stored text. */
  updatedAt: string | null;
}

export interface AppSettings {
  id: string;
  theme: string;
  language: string;
  notifications: Record<string, unknown> | null;
  /** Raw stored text. */
  updatedAt: string | null;
}

export interface DirectorySyncSettings {
  enabled: boolean;
  serverUrl: string;
  apiKey: string;
  cafeSlug: string;
  lastSuccessAt: string | null;
  lastAttemptAt: string | null;
  lastError: string | null;
}

/** Row of inventory_reconciliations; read and written only by the stock reconciliation. */
export interface InventoryReconciliation {
  migration_key: string;
  status: ReconciliationStatus;
  completed_at: string | null;
  details: ReconciliationPlan | null;
}

export type { DeviceSpecifications };
