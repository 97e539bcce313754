import { lazy, type ComponentType, type LazyExoticComponent } from "react";
import type { PublicPage, SignedInPage } from "./routes";

// Every page is its own chunk, so charts, the country list and the other heavy
// libraries of a page load only when that page is opened.

function page<M>(load: () => Promise<M>, pick: (module: M) => ComponentType) {
  return lazy(async () => ({ default: pick(await load()) }));
}

export const signedInPages: Record<SignedInPage, LazyExoticComponent<ComponentType>> = {
  dashboard: page(
    () => import("@/pages/dashboard/DashboardPage"),
    (m) => m.DashboardPage,
  ),
  history: page(
    () => import("@/pages/history/BookingHistoryPage"),
    (m) => m.BookingHistoryPage,
  ),
  "activity-logs": page(
    () => import("@/pages/activity-logs/ActivityLogsPage"),
    (m) => m.ActivityLogsPage,
  ),
  analytics: page(
    () => import("@/pages/analytics/AnalyticsPage"),
    (m) => m.AnalyticsPage,
  ),
  "ai-maintenance": page(
    () => import("@/pages/maintenance/PredictiveMaintenancePage"),
    (m) => m.PredictiveMaintenancePage,
  ),
  food: page(
    () => import("@/pages/food/FoodManagementPage"),
    (m) => m.FoodManagementPage,
  ),
  inventory: page(
    () => import("@/pages/inventory/InventoryPage"),
    (m) => m.InventoryPage,
  ),
  expenses: page(
    () => import("@/pages/expenses/ExpenseTrackerPage"),
    (m) => m.ExpenseTrackerPage,
  ),
  settings: page(
    () => import("@/pages/settings/SettingsPage"),
    (m) => m.SettingsPage,
  ),
  reports: page(
    () => import("@/pages/reports/ReportsPage"),
    (m) => m.ReportsPage,
  ),
  terms: page(
    () => import("../login/TermsPage"),
    (m) => m.TermsPage,
  ),
  "website-profile": page(
    () => import("@/pages/website-profile/WebsiteProfilePage"),
    (m) => m.WebsiteProfilePage,
  ),
};

/** The public pages; the sign-in page is drawn by the public router itself. */
export const publicPages: Record<
  Exclude<PublicPage, "login">,
  LazyExoticComponent<ComponentType>
> = {
  status: page(
    () => import("@/pages/public/LiveAvailabilityPage"),
    (m) => m.LiveAvailabilityPage,
  ),
  home: page(
    () => import("@/pages/public/ConsumerHomePage"),
    (m) => m.ConsumerHomePage,
  ),
  gallery: page(
    () => import("@/pages/public/ConsumerGalleryPage"),
    (m) => m.ConsumerGalleryPage,
  ),
  facilities: page(
    () => import("@/pages/public/ConsumerFacilitiesPage"),
    (m) => m.ConsumerFacilitiesPage,
  ),
  games: page(
    () => import("@/pages/public/ConsumerGamesPage"),
    (m) => m.ConsumerGamesPage,
  ),
  suggestions: page(
    () => import("@/pages/public/ConsumerSuggestionsPage"),
    (m) => m.ConsumerSuggestionsPage,
  ),
};
