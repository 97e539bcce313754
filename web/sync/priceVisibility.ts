// Which categories' prices the public website may show: a map from the
// category name as stored to a flag, kept in browser storage by the
// settings page. A category that is missing counts as shown.

export const PRICE_VISIBILITY_KEY = "korvinel.website-price-visibility";

export type PriceVisibilityMap = Record<string, boolean>;

/** The stored map; an empty one when it is missing, not JSON or not an object. */
export function readPriceVisibility(): PriceVisibilityMap {
  try {
    const text = globalThis.localStorage?.getItem(PRICE_VISIBILITY_KEY);
    if (!text) return {};
    const parsed: unknown = JSON.parse(text);
    if (!parsed || typeof parsed !== "object" || Array.isArray(parsed)) return {};
    return parsed as PriceVisibilityMap;
  } catch {
    return {};
  }
}

/** False only when the map holds false for the category. */
export function isPriceVisible(map: PriceVisibilityMap, category: string): boolean {
  return map[category] !== false;
}
