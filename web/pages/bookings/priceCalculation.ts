// What one seat costs and what the add-booking summary card shows.

/** The nearest whole number, halves up (110.5 gives 111). */
export function roundHalfUp(value: number): number {
  // The small nudge keeps a half that binary fractions hold as x.49999… a half.
  return Math.floor(value + 0.5 + 1e-9);
}

/** The manual discount as a percentage, or 0 when the text is not a number above 0. */
export function discountPercent(text: string): number {
  if (text.trim() === "") return 0;
  const value = Number(text);
  return Number.isFinite(value) && value > 0 ? value : 0;
}

/** Whether the discount field takes the text typed: empty, or a number from 0 to 100. */
export function acceptsDiscountText(text: string): boolean {
  return text === "" || (Number(text) >= 0 && Number(text) <= 100);
}

/** The discount brought within 0 to 100 on leaving the field; null when there is nothing to change. */
export function clampedDiscountText(text: string): string | null {
  if (text === "") return null;
  const n = Number(text);
  return Number.isFinite(n) ? String(Math.min(100, Math.max(0, n))) : null;
}

/** One seat's price in whole rupees: the tier price less the manual discount. */
export function seatPrice(tierPrice: number, discountText: string): number {
  const discount = discountPercent(discountText);
  const price = discount > 0 ? tierPrice - (tierPrice * discount) / 100 : tierPrice;
  return roundHalfUp(price);
}

export interface PriceSummary {
  /** Tier price times the seats. */
  gross: number;
  /** Gross less the total; 0 without a discount. */
  discountAmount: number;
  /** The seats times the rounded per-seat price: what is billed. */
  total: number;
}

export function priceSummary(
  tierPrice: number,
  discountText: string,
  seatCount: number,
): PriceSummary {
  const seats = Math.max(1, seatCount);
  const gross = roundHalfUp(tierPrice * seats);
  const total = seatPrice(tierPrice, discountText) * seats;
  return { gross, discountAmount: Math.max(0, gross - total), total };
}

/** The free-time suffix of the summary: "1h 30min", "2h", "45min"; empty when none. */
export function freeTimeLabel(hoursText: string, minutesText: string): string {
  const hours = Number.parseInt(hoursText, 10) || 0;
  const minutes = Number.parseInt(minutesText, 10) || 0;
  return [hours > 0 ? `${hours}h` : "", minutes > 0 ? `${minutes}min` : ""]
    .filter(Boolean)
    .join(" ");
}

/** The request's free time, "H:MM"; absent when both fields are blank. */
export function manualFreeHoursText(hoursText: string, minutesText: string): string | undefined {
  if (hoursText.trim() === "" && minutesText.trim() === "") return undefined;
  const hours = Number.parseInt(hoursText, 10) || 0;
  const minutes = Number.parseInt(minutesText, 10) || 0;
  return `${hours}:${String(minutes).padStart(2, "0")}`;
}
