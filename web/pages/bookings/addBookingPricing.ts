// Which tier prices the add-booking form, apart from React: the category's
// tiers, whether it prices by head, whether happy hours hold at the
// booking's start, and the tier that prices the chosen length under the
// staff's happy-hour choice.

import { isHappyHourPriceInForce } from "@/shared/happyHourPrice";
import { isPersonPricedName, type BookingKind } from "./AddBookingDialogModel";
import { slotStartOn } from "./addBookingSlots";
import { findPriceTier, isPersonPricedList, type PriceRow, type PriceTier } from "./findPriceTier";
import {
  anyWindowHolds,
  autoHappyHourChoice,
  minutesOfDay,
  type HappyHourWindow,
} from "./happyHourWindow";

export interface HappyHoursState {
  kind: BookingKind;
  /** The category's enabled windows. */
  windows: readonly HappyHourWindow[];
  /** Now, for a walk-in. */
  now: Date;
  /** The upcoming slot's start, or null while none is chosen. */
  slotStart: Date | null;
  /** The storage's answer for now (walk-in) or for the slot (upcoming); a failed check is not true. */
  answer: boolean;
}

/**
 * A walk-in is in happy hours when the storage says so or, where the
 * category has windows, now falls inside one; an upcoming booking when the
 * storage says so for its slot or the slot's start falls inside a window.
 */
export function happyHoursHold(state: HappyHoursState): boolean {
  if (state.answer) return true;
  if (state.kind === "walk-in") return anyWindowHolds(state.windows, minutesOfDay(state.now));
  return state.slotStart !== null && anyWindowHolds(state.windows, minutesOfDay(state.slotStart));
}

/** What the form asks about happy hours, for its booking. */
export interface HappyHoursQuestion {
  category: string;
  kind: BookingKind;
  windows: readonly HappyHourWindow[];
  date: Date | null;
  /** The "HH:MM" the upcoming slot starts at; empty while none is chosen. */
  slotStart: string;
}

/**
 * Whether happy hours hold for the form's booking at `at`, given the
 * storage's answer; never before a category is chosen. An upcoming booking
 * without a date is asked about the slot's time today.
 */
export function happyHoursForForm(
  question: HappyHoursQuestion,
  at: Date,
  answer: boolean,
): boolean {
  return (
    question.category !== "" &&
    happyHoursHold({
      kind: question.kind,
      windows: question.windows,
      now: at,
      slotStart:
        question.kind === "upcoming" ? slotStartOn(question.date ?? at, question.slotStart) : null,
      answer,
    })
  );
}

/**
 * The tier in force. The happy-hour tier prices the booking only while the
 * happy-hour price is chosen and the length has a happy-hour tier; a length
 * without one is priced by its regular tier, so a price that exists is never
 * reported as missing.
 */
export function tierInForce(
  useHappyPrice: boolean,
  regularTier: PriceTier | null,
  happyTier: PriceTier | null,
): { tier: PriceTier | null; happyHours: boolean } {
  if (useHappyPrice && happyTier) return { tier: happyTier, happyHours: true };
  return { tier: regularTier, happyHours: false };
}

/**
 * A category's happy-hour price rows, those at ₹0 too: a ₹0 row says its
 * length has no happy-hour price (`happyHourTier`), which a row of another
 * length must not make up for.
 */
export function happyHourRowsOf<Row extends PriceRow & { category: string }>(
  rows: readonly Row[],
  category: string,
): Row[] {
  return rows.filter((row) => row.category === category);
}

/** Whether any of the rows prices a length at happy hours. */
export function hasHappyHourPrices(rows: readonly PriceRow[]): boolean {
  return rows.some(isHappyHourPriceInForce);
}

/**
 * The happy-hour tier of a length and persons, or null when it has none: no
 * row prices it, or its row (or the 30-minute row it is worked out from)
 * is at ₹0. Such a booking is priced as if happy hours did not hold.
 */
export function happyHourTier(
  rows: readonly PriceRow[],
  label: string,
  persons: number,
): PriceTier | null {
  const tier = findPriceTier(rows, label, persons);
  return tier && isHappyHourPriceInForce(tier) ? tier : null;
}

/** A category's regular tiers. */
export function regularTiersOf<Row extends { category: string }>(
  rows: readonly Row[],
  category: string,
): Row[] {
  return rows.filter((row) => row.category === category);
}

/** Whether a chosen category prices by head: by its name (PS5, Xbox) or any tier for more than one person. */
export function isPersonPricedCategory(
  category: string,
  regular: readonly PriceRow[],
  happy: readonly PriceRow[],
): boolean {
  return (
    category !== "" &&
    (isPersonPricedName(category) || isPersonPricedList(regular) || isPersonPricedList(happy))
  );
}

export interface TierChoice {
  regularTier: PriceTier | null;
  happyTier: PriceTier | null;
  /** The tier that prices the booking. */
  tier: PriceTier | null;
  /** The happy-hour tier is the one in force. */
  happyHours: boolean;
}

/** The regular and happy-hour tiers of the length and persons, and the one in force. */
export function tiersFor(
  regular: readonly PriceRow[],
  happy: readonly PriceRow[],
  label: string,
  personCount: number,
  useHappyPrice: boolean,
): TierChoice {
  const regularTier = findPriceTier(regular, label, personCount);
  const happyTier = happyHourTier(happy, label, personCount);
  return { regularTier, happyTier, ...tierInForce(useHappyPrice, regularTier, happyTier) };
}

/**
 * At confirmation, happy hours asked afresh: the happy-hour choice to show
 * now, and whether the price differs from the one the form showed (happy
 * hours began or ended since it last looked).
 */
export function recheckPrice(
  holds: boolean,
  shown: { active: boolean; useHappyPrice: boolean; tiers: TierChoice },
): { choice: boolean; changed: boolean } {
  const { active, useHappyPrice, tiers } = shown;
  if (holds === active) return { choice: useHappyPrice, changed: false };
  const choice = autoHappyHourChoice(holds, tiers.happyTier !== null, useHappyPrice);
  const next = tierInForce(choice, tiers.regularTier, tiers.happyTier);
  return {
    choice,
    changed: next.tier?.price !== tiers.tier?.price || next.happyHours !== tiers.happyHours,
  };
}
