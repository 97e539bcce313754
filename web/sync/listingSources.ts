// What the listing client reads and writes, and the clock it runs on;
// tests hand in their own (a short time limit, a fixed clock, a fake fetch).

import { storage } from "@/data/storage";
import { isDesktopShell } from "@/data/desktopShell";
import { getDirectoryConfig, type DirectoryConfig } from "./directoryConfig";
import { DIRECTORY_REQUEST_LIMIT_MS } from "./directoryProtocol";
import { readPriceVisibility, type PriceVisibilityMap } from "./priceVisibility";
import { defaultFetch, type FetchFn } from "./timedFetch";

export type ListingStorage = Pick<
  typeof storage,
  | "getGamingCenterInfo"
  | "getAllDeviceConfigs"
  | "getAllBookings"
  | "getAllPricingConfigs"
  | "getAllHappyHoursConfigs"
  | "getAllHappyHoursPricing"
  | "getAllFoodItems"
  | "getAllGalleryImages"
  | "getAllFacilities"
  | "getAllGames"
  | "getDirectorySyncSettings"
  | "updateDirectorySyncSettings"
  | "updateGalleryImage"
>;

export interface ListingDeps {
  storage: ListingStorage;
  config: DirectoryConfig | null;
  fetch: FetchFn;
  /** Milliseconds since the epoch. */
  now: () => number;
  /** Time limit of a heartbeat, a picture upload and a picture check. */
  limitMs: number;
  readPriceVisibility: () => PriceVisibilityMap;
  isDesktop: () => boolean;
}

export function listingDeps(overrides: Partial<ListingDeps> = {}): ListingDeps {
  return {
    storage,
    config: getDirectoryConfig(),
    fetch: defaultFetch,
    now: () => Date.now(),
    limitMs: DIRECTORY_REQUEST_LIMIT_MS,
    readPriceVisibility,
    isDesktop: isDesktopShell,
    ...overrides,
  };
}
