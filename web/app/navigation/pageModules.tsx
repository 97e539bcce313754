import type { QueryClient } from "@tanstack/react-query";
import { lazy, type ComponentType } from "react";
import { matchRoute } from "./routeMatch";
import { signedInFallback, signedInRoutes, type PublicPage, type SignedInPage } from "./routes";

// Every page is its own chunk, so charts, the country list and the other heavy
// libraries of a page load only when that page is opened, or ahead while the
// signed-in shell is idle.

export interface PageModule {
  /**
   * The page to draw. Once its code is loaded it is the page itself;
   * before, a lazy page that shows the loading fallback until it is. Which of
   * the two a route draws is settled the first time it is drawn and kept, so
   * a page is never mounted again only because its code arrived meanwhile.
   */
  component(): ComponentType;
  /** Loads the page's code now. */
  preload(): Promise<void>;
  /**
   * Once the code has loaded, lets the page do once, while the shell is
   * idle, what makes its first drawing cheaper; nothing when it has no such step.
   */
  warmUp(): void;
  /**
   * Starts the reads the page's first screen waits for, into `client`'s
   * cache, once its code has loaded (nothing before, or when the page names
   * none): the sidebar asks as its link is pressed, so they are under way
   * while the press ends. Reads still fresh in the cache are not made again.
   */
  readAhead(client: QueryClient): void;
}

export function pageModule<M>(
  load: () => Promise<M>,
  pick: (module: M) => ComponentType,
  warm?: (module: M) => void,
  readAhead?: (module: M, client: QueryClient) => void,
): PageModule {
  let loaded: ComponentType | null = null;
  let loadedModule: M | null = null;
  let warmed = false;
  let loading: Promise<ComponentType> | null = null;
  let chosen: ComponentType | null = null;
  // One load for every caller; a failed one is tried again on the next.
  const loadPage = () =>
    (loading ??= load().then(
      (module) => {
        loadedModule = module;
        return (loaded = pick(module));
      },
      (error: unknown) => {
        loading = null;
        throw error;
      },
    ));
  const Lazy = lazy(async () => ({ default: await loadPage() }));
  return {
    component: () => (chosen ??= loaded ?? Lazy),
    preload: async () => {
      await loadPage();
    },
    warmUp: () => {
      if (!warm || warmed || loadedModule === null) return;
      warmed = true;
      warm(loadedModule);
    },
    readAhead: (client) => {
      if (readAhead && loadedModule !== null) readAhead(loadedModule, client);
    },
  };
}

export const signedInPages: Record<SignedInPage, PageModule> = {
  dashboard: pageModule(
    () => import("@/pages/dashboard/DashboardPage"),
    (m) => m.DashboardPage,
    undefined,
    (m, client) => m.readDashboardAhead(client),
  ),
  history: pageModule(
    () => import("@/pages/history/BookingHistoryPage"),
    (m) => m.BookingHistoryPage,
    undefined,
    (m, client) => m.readHistoryAhead(client),
  ),
  "activity-logs": pageModule(
    () => import("@/pages/activity-logs/ActivityLogsPage"),
    (m) => m.ActivityLogsPage,
  ),
  analytics: pageModule(
    () => import("@/pages/analytics/AnalyticsPage"),
    (m) => m.AnalyticsPage,
    (m) => m.warmUpAnalyticsPage(),
    (m, client) => m.readAnalyticsAhead(client),
  ),
  "ai-maintenance": pageModule(
    () => import("@/pages/maintenance/PredictiveMaintenancePage"),
    (m) => m.PredictiveMaintenancePage,
    undefined,
    (m, client) => m.readMaintenanceAhead(client),
  ),
  food: pageModule(
    () => import("@/pages/food/FoodManagementPage"),
    (m) => m.FoodManagementPage,
  ),
  inventory: pageModule(
    () => import("@/pages/inventory/InventoryPage"),
    (m) => m.InventoryPage,
  ),
  expenses: pageModule(
    () => import("@/pages/expenses/ExpenseTrackerPage"),
    (m) => m.ExpenseTrackerPage,
  ),
  settings: pageModule(
    () => import("@/pages/settings/SettingsPage"),
    (m) => m.SettingsPage,
  ),
  reports: pageModule(
    () => import("@/pages/reports/ReportsPage"),
    (m) => m.ReportsPage,
    undefined,
    (m, client) => m.readReportsAhead(client),
  ),
  terms: pageModule(
    () => import("../login/TermsPage"),
    (m) => m.TermsPage,
  ),
  "website-profile": pageModule(
    () => import("@/pages/website-profile/WebsiteProfilePage"),
    (m) => m.WebsiteProfilePage,
  ),
};

/** Starts the reads of the signed-in page at `path` (see PageModule.readAhead). */
export function readPageAhead(path: string, client: QueryClient): void {
  signedInPages[matchRoute(path, signedInRoutes, signedInFallback)].readAhead(client);
}

/** The public pages; the sign-in page is drawn by the public router itself. */
export const publicPages: Record<Exclude<PublicPage, "login">, PageModule> = {
  status: pageModule(
    () => import("@/pages/public/LiveAvailabilityPage"),
    (m) => m.LiveAvailabilityPage,
  ),
  home: pageModule(
    () => import("@/pages/public/ConsumerHomePage"),
    (m) => m.ConsumerHomePage,
  ),
  gallery: pageModule(
    () => import("@/pages/public/ConsumerGalleryPage"),
    (m) => m.ConsumerGalleryPage,
  ),
  facilities: pageModule(
    () => import("@/pages/public/ConsumerFacilitiesPage"),
    (m) => m.ConsumerFacilitiesPage,
  ),
  games: pageModule(
    () => import("@/pages/public/ConsumerGamesPage"),
    (m) => m.ConsumerGamesPage,
  ),
  suggestions: pageModule(
    () => import("@/pages/public/ConsumerSuggestionsPage"),
    (m) => m.ConsumerSuggestionsPage,
  ),
};

// Between two pages' code loading ahead, so the page shown stays responsive.
const PRELOAD_GAP_MS = 150;

const nextIdle = () =>
  new Promise<void>((resolve) => {
    const idle = (globalThis as { requestIdleCallback?: (run: () => void) => unknown })
      .requestIdleCallback;
    setTimeout(() => (idle ? idle(() => resolve()) : resolve()), PRELOAD_GAP_MS);
  });

/**
 * Loads every signed-in page's code ahead, one after another when the page
 * is idle, then lets each page warm up, each at an idle moment of its own.
 */
export async function preloadSignedInPages(): Promise<void> {
  for (const module of Object.values(signedInPages)) {
    await nextIdle();
    await module.preload();
  }
  for (const module of Object.values(signedInPages)) {
    await nextIdle();
    module.warmUp();
  }
}
