import type { QueryClient } from "@tanstack/react-query";
import { lazy, type ComponentType } from "react";
import { chartLibraryParts } from "@/pages/analytics/chartLibrary/parts";
import { matchRoute } from "./routeMatch";
import { signedInFallback, signedInRoutes, type PublicPage, type SignedInPage } from "./routes";

// Every page is its own chunk, so charts, the country list and the other heavy
// libraries of a page load only when that page is opened, or ahead, one
// page at a time, once the signed-in shell has drawn.

export interface PageModule {
  /**
   * The page to draw. Once its code is loaded it is the page itself;
   * before, a lazy page that shows the loading fallback until it is. Which of
   * the two a route draws is settled the first time it is drawn and kept, so
   * a page is never mounted again only because its code arrived meanwhile;
   * a lazy page whose load failed is not kept: the next drawing loads again.
   */
  component(): ComponentType;
  /** Loads the page's code now. */
  preload(): Promise<void>;
  /**
   * Parts of the code the page's chunk imports, which the load-ahead loads
   * first, each in a task of its own: a large library evaluated in one go
   * would hold the page's thread long. None for most pages.
   */
  parts: readonly (() => Promise<unknown>)[];
  /**
   * Starts the reads the page's first screen waits for, into `client`'s
   * cache, once its code has loaded (nothing before, or when the page names
   * none): the sidebar asks as its link is pressed, so they are under way
   * while the press ends. Reads still fresh in the cache are not made again.
   */
  readAhead(client: QueryClient): void;
  /**
   * Whether the page stays drawn, hidden, once it is left, so that its next
   * opening shows it at once: for a page whose drawing costs far more than
   * its reads (see AuthenticatedRouter).
   */
  keptWhenLeft: boolean;
}

export interface PageCode<M> {
  /** Imports the page's chunk. */
  load: () => Promise<M>;
  /** The page in its chunk. */
  pick: (module: M) => ComponentType;
  /** Starts the reads its first screen waits for (see PageModule.readAhead). */
  readAhead?: (module: M, client: QueryClient) => void;
  /** See PageModule.keptWhenLeft; not kept unless said. */
  keptWhenLeft?: boolean;
  /** See PageModule.parts. */
  parts?: readonly (() => Promise<unknown>)[];
}

export function pageModule<M>({
  load,
  pick,
  readAhead,
  keptWhenLeft = false,
  parts = [],
}: PageCode<M>): PageModule {
  let loaded: ComponentType | null = null;
  let loadedModule: M | null = null;
  let loading: Promise<ComponentType> | null = null;
  // A lazy page settles once and keeps its answer, a failure too: after a
  // failed load the next drawing gets a new one, which loads again.
  const lazyPage = () => lazy(async () => ({ default: await loadPage() }));
  let Lazy = lazyPage();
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
        if (chosen === Lazy) chosen = null;
        Lazy = lazyPage();
        throw error;
      },
    ));
  return {
    component: () => (chosen ??= loaded ?? Lazy),
    preload: async () => {
      await loadPage();
    },
    readAhead: (client) => {
      if (readAhead && loadedModule !== null) readAhead(loadedModule, client);
    },
    keptWhenLeft,
    parts,
  };
}

export const signedInPages: Record<SignedInPage, PageModule> = {
  dashboard: pageModule({
    load: () => import("@/pages/dashboard/DashboardPage"),
    pick: (m) => m.DashboardPage,
    readAhead: (m, client) => m.readDashboardAhead(client),
  }),
  history: pageModule({
    load: () => import("@/pages/history/BookingHistoryPage"),
    pick: (m) => m.BookingHistoryPage,
    readAhead: (m, client) => m.readHistoryAhead(client),
  }),
  "activity-logs": pageModule({
    load: () => import("@/pages/activity-logs/ActivityLogsPage"),
    pick: (m) => m.ActivityLogsPage,
  }),
  analytics: pageModule({
    load: () => import("@/pages/analytics/AnalyticsPage"),
    pick: (m) => m.AnalyticsPage,
    readAhead: (m, client) => m.readAnalyticsAhead(client),
    // Its four charts are most of what opening it costs.
    keptWhenLeft: true,
    parts: chartLibraryParts,
  }),
  "ai-maintenance": pageModule({
    load: () => import("@/pages/maintenance/PredictiveMaintenancePage"),
    pick: (m) => m.PredictiveMaintenancePage,
    readAhead: (m, client) => m.readMaintenanceAhead(client),
  }),
  food: pageModule({
    load: () => import("@/pages/food/FoodManagementPage"),
    pick: (m) => m.FoodManagementPage,
  }),
  inventory: pageModule({
    load: () => import("@/pages/inventory/InventoryPage"),
    pick: (m) => m.InventoryPage,
  }),
  expenses: pageModule({
    load: () => import("@/pages/expenses/ExpenseTrackerPage"),
    pick: (m) => m.ExpenseTrackerPage,
  }),
  settings: pageModule({
    load: () => import("@/pages/settings/SettingsPage"),
    pick: (m) => m.SettingsPage,
  }),
  reports: pageModule({
    load: () => import("@/pages/reports/ReportsPage"),
    pick: (m) => m.ReportsPage,
    readAhead: (m, client) => m.readReportsAhead(client),
  }),
  terms: pageModule({
    load: () => import("../login/TermsPage"),
    pick: (m) => m.TermsPage,
  }),
  "website-profile": pageModule({
    load: () => import("@/pages/website-profile/WebsiteProfilePage"),
    pick: (m) => m.WebsiteProfilePage,
  }),
};

/** Starts the reads of the signed-in page at `path` (see PageModule.readAhead). */
export function readPageAhead(path: string, client: QueryClient): void {
  signedInPages[matchRoute(path, signedInRoutes, signedInFallback)].readAhead(client);
}

/** The public pages; the sign-in page is drawn by the public router itself. */
export const publicPages: Record<Exclude<PublicPage, "login">, PageModule> = {
  status: pageModule({
    load: () => import("@/pages/public/LiveAvailabilityPage"),
    pick: (m) => m.LiveAvailabilityPage,
  }),
  home: pageModule({
    load: () => import("@/pages/public/ConsumerHomePage"),
    pick: (m) => m.ConsumerHomePage,
  }),
  gallery: pageModule({
    load: () => import("@/pages/public/ConsumerGalleryPage"),
    pick: (m) => m.ConsumerGalleryPage,
  }),
  facilities: pageModule({
    load: () => import("@/pages/public/ConsumerFacilitiesPage"),
    pick: (m) => m.ConsumerFacilitiesPage,
  }),
  games: pageModule({
    load: () => import("@/pages/public/ConsumerGamesPage"),
    pick: (m) => m.ConsumerGamesPage,
  }),
  suggestions: pageModule({
    load: () => import("@/pages/public/ConsumerSuggestionsPage"),
    pick: (m) => m.ConsumerSuggestionsPage,
  }),
};

// The pause before each page of the load-ahead: the window has no idle
// callbacks, so the pages are spaced by timers, each page's chunk evaluated
// in a task of its own, with the shown page's own tasks (a key, a click, its
// answers) in between. A page's parts follow one another without a pause:
// each is fetched, then evaluated in a task of its own.
const PRELOAD_GAP_MS = 150;

const pause = () => new Promise<void>((resolve) => setTimeout(resolve, PRELOAD_GAP_MS));

/**
 * Loads each page's code ahead, one after another, its parts first. A page
 * whose code fails to load is passed over: its own opening loads it again.
 */
export async function preloadPages(pages: Record<string, PageModule>): Promise<void> {
  for (const [name, module] of Object.entries(pages)) {
    try {
      await pause();
      for (const part of module.parts) await part();
      await module.preload();
    } catch (error: unknown) {
      console.warn(`Could not load the ${name} page ahead:`, error);
    }
  }
}

/** Loads every signed-in page's code ahead (see preloadPages). */
export function preloadSignedInPages(): Promise<void> {
  return preloadPages(signedInPages);
}
