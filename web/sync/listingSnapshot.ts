// The listing snapshot: the whole café as the directory shows it, rebuilt
// from the database for every heartbeat.

import type {
  Booking,
  DeviceConfig,
  GamingCenterInfo,
  HappyHoursConfig,
  HappyHoursPricing,
  PricingConfig,
} from "@/data/records";
import { isHappyHourPriceInForce } from "@/shared/happyHourPrice";
import type {
  ListingBookingSlot,
  ListingCafe,
  ListingDevice,
  ListingDeviceSeat,
  ListingHappyHourWindow,
  ListingPriceRow,
  ListingSeat,
  ListingSeatGroup,
  ListingSnapshot,
} from "./listingShape";
import type { ListingDeps } from "./listingSources";
import { isPriceVisible } from "./priceVisibility";
import { recoverGalleryImage } from "./recoverGalleryImage";
import { firstPresent, isPlainSeat, keysMatch, NAME_MEMBERS, seatKey, textOf } from "./seatKeys";
import { slugify } from "./slugify";

export const ACTIVE_STATUSES = new Set([
  "running",
  "paused",
  "upcoming",
  "active",
  "in_progress",
  "started",
  "booked",
  "confirmed",
  "reserved",
  "pending",
]);
export const CLOSED_STATUSES = new Set([
  "completed",
  "cancelled",
  "canceled",
  "expired",
  "finished",
  "closed",
  "no_show",
  "no-show",
]);
const RUNNING_LIKE = new Set(["running", "paused", "active", "in_progress", "started"]);
const WEEK_MS = 604_800_000;
const SPECIFICATIONS_NAME = "__specifications__";
const SPECIFICATIONS_PREFIX = "__specifications__:";
const MEMBER_PLACEHOLDER = /^member\s*\d+$/i;
const SEAT_NAME_MEMBERS = ["seatName", "seat_name", "name", "seatNumber", "seat_number"];

export type { ListingSnapshot } from "./listingShape";

// ---- helpers ---------------------------------------------------------------

const lower = (value: unknown) => textOf(value).trim().toLowerCase();

/** Milliseconds of a time value; a missing or unreadable one counts as the epoch. */
function millis(value: unknown): number {
  if (value === undefined || value === null || value === "") return 0;
  const time = value instanceof Date ? value.getTime() : new Date(value as string).getTime();
  return Number.isFinite(time) ? time : 0;
}

function validMillis(value: unknown): number | null {
  if (value === undefined || value === null || value === "") return null;
  const time = value instanceof Date ? value.getTime() : new Date(value as string).getTime();
  return Number.isFinite(time) ? time : null;
}

function isoOrNull(value: unknown): string | null {
  const time = validMillis(value);
  return time === null ? null : new Date(time).toISOString();
}

function isSpecificationsEntry(entry: unknown): boolean {
  if (typeof entry === "string") return entry.startsWith(SPECIFICATIONS_PREFIX);
  return (
    !!entry &&
    typeof entry === "object" &&
    (entry as { name?: unknown }).name === SPECIFICATIONS_NAME
  );
}

function isObject(value: unknown): value is Record<string, unknown> {
  return !!value && typeof value === "object" && !Array.isArray(value);
}

/** The category's device specifications from its seat list; {} when there are none. */
export function specificationsOf(seats: readonly unknown[]): Record<string, unknown> {
  const entry = seats.find(isSpecificationsEntry);
  if (entry === undefined) return {};
  if (typeof entry === "string") {
    try {
      const parsed: unknown = JSON.parse(entry.slice(SPECIFICATIONS_PREFIX.length));
      return isObject(parsed) ? parsed : {};
    } catch {
      return {};
    }
  }
  const specifications = (entry as { specifications?: unknown }).specifications;
  return isObject(specifications) ? specifications : {};
}

/** The entry's own id, else "<category>-<position>" ("device" for an empty category). */
function entryId(entry: unknown, category: string, position: number): string {
  const own = isObject(entry) ? entry.id : undefined;
  if (own !== undefined && own !== null) return textOf(own);
  return `${category || "device"}-${position}`;
}

/** The entry's name; a plain-text seat is named by its trimmed text. */
function entryName(entry: unknown, category: string, position: number): string {
  if (isPlainSeat(entry)) {
    const name = String(entry).trim();
    if (name !== "") return name;
  } else {
    const name = firstPresent(entry, NAME_MEMBERS);
    if (name !== undefined) return textOf(name);
  }
  return `${category || "Device"} ${position}`;
}

function slot(booking: Booking): ListingBookingSlot {
  return {
    startTime: isoOrNull(booking.startTime),
    endTime: isoOrNull(booking.endTime),
    status: lower(booking.status),
  };
}

const byStart = (a: Booking, b: Booking) => millis(a.startTime) - millis(b.startTime);

function sameLocalDay(time: number, now: number): boolean {
  const a = new Date(time);
  const b = new Date(now);
  return (
    a.getFullYear() === b.getFullYear() &&
    a.getMonth() === b.getMonth() &&
    a.getDate() === b.getDate()
  );
}

// ---- seat groups -----------------------------------------------------------

interface BookingSets {
  live: Booking[];
  current: Booking[];
  inProgress: Booking[];
}

export function bookingSets(bookings: readonly Booking[], now: number): BookingSets {
  const live = bookings.filter((b) => !CLOSED_STATUSES.has(lower(b.status)));
  const current = live.filter((b) => {
    if (ACTIVE_STATUSES.has(lower(b.status))) return true;
    const end = validMillis(b.endTime);
    return end !== null && end >= now;
  });
  const inProgress = current.filter((b) => {
    const status = lower(b.status);
    return (
      millis(b.startTime) <= now &&
      millis(b.endTime) > now &&
      status !== "upcoming" &&
      status !== "scheduled"
    );
  });
  return { live, current, inProgress };
}

interface SeatLookup {
  match: Booking | null;
  today: ListingBookingSlot[];
  upcoming: ListingBookingSlot[];
}

function buildSeatGroup(
  config: DeviceConfig,
  sets: BookingSets,
  now: number,
  keyOf: (booking: Booking) => string,
): ListingSeatGroup {
  const category = textOf(config.category);
  const categoryKey = category.toLowerCase();
  const ofCategory = (b: Booking) => textOf(b.category).toLowerCase() === categoryKey;
  const inProgress = sets.inProgress.filter(ofCategory);
  const current = sets.current.filter(ofCategory);
  // Running-like first, then the earliest start: the order in which a seat
  // picks its booking.
  const candidates = [...inProgress].sort((a, b) => {
    const ra = RUNNING_LIKE.has(lower(a.status)) ? 0 : 1;
    const rb = RUNNING_LIKE.has(lower(b.status)) ? 0 : 1;
    return ra - rb || byStart(a, b);
  });
  const liveByStart = sets.live
    .filter((b) => ofCategory(b) && validMillis(b.startTime) !== null)
    .sort(byStart);
  const weekEnd = now + WEEK_MS;

  // Everything a seat takes from the bookings depends on its key alone, and
  // many entries share a key (a seat and the bookings appended for it).
  const lookups = new Map<string, SeatLookup>();
  const lookup = (key: string): SeatLookup => {
    let found = lookups.get(key);
    if (found) return found;
    const mine = liveByStart.filter((b) => keysMatch(keyOf(b), key));
    found = {
      match: candidates.find((b) => keysMatch(keyOf(b), key)) ?? null,
      today: mine.filter((b) => sameLocalDay(millis(b.startTime), now)).map(slot),
      upcoming: mine
        .filter((b) => {
          const start = millis(b.startTime);
          return start >= now && start <= weekEnd;
        })
        .map(slot),
    };
    lookups.set(key, found);
    return found;
  };

  const stored = (config.seats ?? []).filter((entry) => !isSpecificationsEntry(entry));
  const entries: Array<{ entry: unknown; key: string }> = stored.map((entry) => ({
    entry,
    key: seatKey(entry),
  }));
  const matched = new Set<Booking>();
  for (const { key } of entries) {
    const match = lookup(key).match;
    if (match) matched.add(match);
  }
  for (const booking of current) {
    if (matched.has(booking)) continue;
    const key = keyOf(booking);
    entries.push({ entry: booking, key });
    const match = lookup(key).match;
    if (match) matched.add(match);
  }

  const seats = entries.map(({ entry, key }, index): ListingSeat => {
    const position = index + 1;
    const own: Record<string, unknown> = isObject(entry) ? entry : {};
    const { match, today, upcoming } = lookup(key);
    const seat: ListingSeat = {
      id: entryId(entry, category, position),
      name: entryName(entry, category, position),
      status: match ? "in_use" : "available",
      available: !match,
      startTime: match ? isoOrNull(match.startTime) : isoOrNull(own.startTime),
      endTime: match ? isoOrNull(match.endTime) : isoOrNull(own.endTime),
      bookingsToday: today,
      bookingsUpcoming: upcoming,
    };
    if (match) {
      const name = textOf(match.customerName).trim();
      const phone = textOf(match.whatsappNumber).trim();
      if (!MEMBER_PLACEHOLDER.test(name) && (name !== "" || phone !== "")) {
        seat.customerName = name || null;
        seat.whatsappNumber = phone || null;
      }
    }
    return seat;
  });

  const count = Number(config.count);
  const total =
    (Number.isFinite(count) && count !== 0 ? count : 0) || stored.length || current.length || 0;
  const counted = sets.inProgress.filter((b) => textOf(b.category) === category).length;
  const occupiedCount = counted || seats.filter((s) => s.status !== "available").length;
  const occupied = Math.min(total, occupiedCount);
  return { category, total, occupied, available: Math.max(0, total - occupied), seats };
}

function buildDevice(config: DeviceConfig): ListingDevice {
  const category = textOf(config.category);
  const list = config.seats ?? [];
  const seats = list
    .filter((entry) => !isSpecificationsEntry(entry))
    .map((entry, index): ListingDeviceSeat => {
      const own: Record<string, unknown> = isObject(entry) ? entry : {};
      const seat: ListingDeviceSeat = {
        id: entryId(entry, category, index + 1),
        name: entryName(entry, category, index + 1),
        enabled: own.enabled ?? true,
      };
      const seatName = firstPresent(entry, SEAT_NAME_MEMBERS);
      if (seatName !== undefined) seat.seatName = seatName;
      if (own.status !== undefined) seat.status = own.status;
      if (own.available !== undefined) seat.available = own.available;
      const start = own.startTime ?? own.start_time;
      const end = own.endTime ?? own.end_time;
      if (start !== undefined) seat.startTime = start;
      if (end !== undefined) seat.endTime = end;
      return seat;
    });
  return {
    id: config.id,
    category,
    count: config.count,
    specifications: specificationsOf(list),
    seats,
  };
}

// ---- the snapshot ----------------------------------------------------------

async function orEmpty<T>(read: () => Promise<T[]>): Promise<T[]> {
  try {
    return (await read()) ?? [];
  } catch {
    return [];
  }
}

function cafeBlock(
  profile: GamingCenterInfo | null,
  slug: string,
  extras: Pick<ListingCafe, "gallery" | "amenities" | "foodItems" | "games">,
): ListingCafe {
  const field = (name: keyof GamingCenterInfo) => (profile ? textOf(profile[name]) : "");
  const categories = Array.isArray(profile?.cafeCategories)
    ? profile.cafeCategories.map((c) => textOf(c)).filter((c) => c !== "")
    : [];
  return {
    id: slug,
    name: field("name"),
    tagline: field("tagline"),
    description: field("description"),
    city: field("city"),
    state: field("state"),
    pincode: field("pincode"),
    address: field("address"),
    googleMapsLink: field("googleMapsLink"),
    phone: field("phone"),
    whatsappNumber: field("whatsappNumber"),
    hours: field("hours"),
    startingPrice: field("startingPrice"),
    categories,
    ...extras,
  };
}

function priceRow(
  row: PricingConfig | HappyHoursPricing,
  visibility: Record<string, boolean>,
): ListingPriceRow {
  return {
    category: row.category,
    duration: row.duration,
    price: row.price,
    personCount: row.personCount,
    websiteVisible: isPriceVisible(visibility, textOf(row.category)),
  };
}

function happyHourWindow(row: HappyHoursConfig): ListingHappyHourWindow {
  return {
    category: row.category,
    startTime: row.startTime,
    endTime: row.endTime,
    enabled: row.enabled,
  };
}

/**
 * Builds the snapshot. Fails when the profile, the device configurations or
 * the bookings cannot be read; the other lists read as empty on failure.
 */
export async function buildListingSnapshot(
  slugOverride: string,
  deps: ListingDeps,
): Promise<ListingSnapshot> {
  const s = deps.storage;
  const [
    profile,
    configs,
    bookings,
    pricing,
    windows,
    happyPricing,
    food,
    gallery,
    facilities,
    games,
  ] = await Promise.all([
    s.getGamingCenterInfo(),
    s.getAllDeviceConfigs(),
    s.getAllBookings(),
    orEmpty(() => s.getAllPricingConfigs()),
    orEmpty(() => s.getAllHappyHoursConfigs()),
    orEmpty(() => s.getAllHappyHoursPricing()),
    orEmpty(() => s.getAllFoodItems()),
    orEmpty(() => s.getAllGalleryImages()),
    orEmpty(() => s.getAllFacilities()),
    orEmpty(() => s.getAllGames()),
  ]);

  const slug = slugify(
    [slugOverride, profile?.slug, profile?.name].map((v) => textOf(v).trim()).find((v) => v) ?? "",
  );
  const shownGallery = await recoverGalleryImage(gallery, slug, deps);

  const now = deps.now();
  const sets = bookingSets(bookings, now);
  const keys = new Map<Booking, string>();
  const keyOf = (booking: Booking) => {
    let key = keys.get(booking);
    if (key === undefined) keys.set(booking, (key = seatKey(booking)));
    return key;
  };
  const availability = configs.map((config) => buildSeatGroup(config, sets, now, keyOf));
  const visibility = deps.readPriceVisibility();

  return {
    slug,
    capturedAt: new Date(deps.now()).toISOString(),
    cafe: cafeBlock(profile, slug, {
      gallery: shownGallery,
      amenities: facilities,
      foodItems: food,
      games,
    }),
    availability,
    configurations: {
      devices: configs.map(buildDevice),
      pricing: pricing.map((row) => priceRow(row, visibility)),
      happyHours: windows.map(happyHourWindow),
      // Only the prices the counter charges: a ₹0 row not yet priced is no offer.
      happyHoursPricing: happyPricing
        .filter(isHappyHourPriceInForce)
        .map((row) => priceRow(row, visibility)),
      foodItems: food,
      games,
    },
  };
}
