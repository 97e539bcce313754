// Price tiers of a category: the row that prices a duration (and, where the
// rows carry person counts, a number of persons). Whole multiples of 30
// minutes without a row of their own are priced from the 30-minute row.

export interface PriceRow {
  duration: string;
  price: string | number;
  personCount?: number | null;
}

export interface PriceTier {
  duration: string;
  price: number;
  personCount: number;
}

/**
 * Minutes of a duration label: "1 hour 30 mins" 90, "2 hours" 120; a label
 * without an hour or minute part is read as a bare number ("45" 45), else 0.
 */
export function labelMinutes(label: string): number {
  const text = label.toLowerCase();
  const hours = Number(/(\d+(?:\.\d+)?)\s*h/.exec(text)?.[1] ?? 0);
  const minutes = Number(/(\d+(?:\.\d+)?)\s*m/.exec(text)?.[1] ?? 0);
  if (hours !== 0 || minutes !== 0) return hours * 60 + minutes;
  const bare = Number.parseFloat(text.replace(/[^\d.]/g, ""));
  return Number.isFinite(bare) ? bare : 0;
}

function personsOf(row: PriceRow): number {
  return row.personCount ?? 1;
}

/** Whether the rows price by head: any row is for more than one person. */
export function isPersonPricedList(rows: readonly PriceRow[]): boolean {
  return rows.some((row) => personsOf(row) > 1);
}

export function findPriceTier(
  rows: readonly PriceRow[],
  label: string,
  persons: number,
): PriceTier | null {
  const personPriced = isPersonPricedList(rows);
  const fits = (row: PriceRow) => !personPriced || personsOf(row) === persons;
  const minutes = labelMinutes(label);

  const exact = rows.find((row) => fits(row) && labelMinutes(row.duration) === minutes);
  if (exact) {
    return { duration: exact.duration, price: Number(exact.price), personCount: personsOf(exact) };
  }
  if (minutes >= 30 && minutes % 30 === 0) {
    const half = rows.find((row) => fits(row) && labelMinutes(row.duration) === 30);
    if (half) {
      return {
        duration: label,
        price: Number(half.price) * (minutes / 30),
        personCount: personsOf(half),
      };
    }
  }
  return null;
}
