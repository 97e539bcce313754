// The bookings list's layout, kept in browser storage.

export type BookingViewMode = "table" | "card";

export const VIEW_MODE_KEY = "booking-view-mode";

/** The stored layout when valid, else cards on a narrow window and the table otherwise. */
export function initialViewMode(): BookingViewMode {
  try {
    const stored = window.localStorage.getItem(VIEW_MODE_KEY);
    if (stored === "table" || stored === "card") return stored;
  } catch {
    // Storage unavailable: choose by width.
  }
  return window.matchMedia?.("(max-width: 768px)").matches ? "card" : "table";
}

export function storeViewMode(mode: BookingViewMode): void {
  try {
    window.localStorage.setItem(VIEW_MODE_KEY, mode);
  } catch {
    // Storage unavailable: the choice lasts until the list is left.
  }
}
