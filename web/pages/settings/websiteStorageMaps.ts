// Two small maps the settings page keeps in the web view's own storage on
// this computer (not in the database):
// - price visibility: category -> false hides that category's prices on the
//   public website (a category that is missing counts as shown); the listing
//   client reads it through `readPriceVisibility`;
// - person-pricing categories: category -> true for the custom categories
//   whose prices depend on the number of persons; entries are only added.
// Only a JSON object counts: a missing key, bad JSON, null or a list reads as
// an empty map.

export const PRICE_VISIBILITY_KEY = "korvinel.website-price-visibility";
export const PERSON_PRICING_KEY = "korvinel.person-pricing-categories";

export type PriceVisibilityMap = Record<string, boolean>;

function browserStorage(): Storage | null {
  try {
    return typeof localStorage === "undefined" ? null : localStorage;
  } catch {
    return null;
  }
}

function readObject(key: string): Record<string, unknown> {
  let text: string | null | undefined;
  try {
    text = browserStorage()?.getItem(key);
  } catch {
    return {};
  }
  if (!text) return {};
  try {
    const parsed: unknown = JSON.parse(text);
    return typeof parsed === "object" && parsed !== null && !Array.isArray(parsed)
      ? (parsed as Record<string, unknown>)
      : {};
  } catch {
    return {};
  }
}

function writeObject(key: string, value: Record<string, unknown>): void {
  try {
    browserStorage()?.setItem(key, JSON.stringify(value));
  } catch (error) {
    console.warn(`Could not store ${key}:`, error);
  }
}

/** The stored price-visibility map (entries other than true or false are skipped). */
export function readPriceVisibility(): PriceVisibilityMap {
  const map: PriceVisibilityMap = {};
  for (const [category, shown] of Object.entries(readObject(PRICE_VISIBILITY_KEY))) {
    if (typeof shown === "boolean") map[category] = shown;
  }
  return map;
}

/** Whether a category's prices show on the website: only a stored false hides them. */
export function isPriceShown(map: PriceVisibilityMap, category: string): boolean {
  return map[category] !== false;
}

/** Sets one category's entry over `map` and stores the whole map; returns it. */
export function writePriceVisibility(
  map: PriceVisibilityMap,
  category: string,
  shown: boolean,
): PriceVisibilityMap {
  const next = { ...map, [category]: shown };
  writeObject(PRICE_VISIBILITY_KEY, next);
  return next;
}

/** The stored person-pricing categories. */
export function readPersonPricingCategories(): Record<string, unknown> {
  return readObject(PERSON_PRICING_KEY);
}

/** Marks a category as priced per person (kept when the category is deleted). */
export function addPersonPricingCategory(category: string): void {
  writeObject(PERSON_PRICING_KEY, { ...readObject(PERSON_PRICING_KEY), [category]: true });
}
