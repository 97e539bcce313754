// Which tier prices the add-booking form, apart from React: whether happy
// hours hold at the booking's start, and the tier that prices the chosen
// length under the staff's happy-hour choice.

import type { BookingKind } from "./AddBookingDialogModel";
import type { PriceRow, PriceTier } from "./findPriceTier";
import { anyWindowHolds, minutesOfDay, type HappyHourWindow } from "./happyHourWindow";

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
 * A category's happy-hour tiers. A row at ₹0 is not one: it is what an added
 * slot holds until the owner prices it (and what the device read once made
 * up for every category), so a length whose happy-hour price is ₹0 is priced
 * by its regular tier rather than given away.
 */
export function happyHourTiersOf<Row extends PriceRow & { category: string }>(
  rows: readonly Row[],
  category: string,
): Row[] {
  return rows.filter((row) => row.category === category && Number(row.price) > 0);
}
