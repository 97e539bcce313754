// Which categories' prices the public website may show. The settings page
// owns the map in browser storage; the listing reads it through here.

export {
  isPriceShown as isPriceVisible,
  PRICE_VISIBILITY_KEY,
  readPriceVisibility,
  type PriceVisibilityMap,
} from "@/pages/settings/websiteStorageMaps";
