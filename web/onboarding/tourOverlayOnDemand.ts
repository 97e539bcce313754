// The guided tour's overlay, its code (driver.js and its styles) loaded when
// the first step is shown: a staff member who never takes the tour never
// loads it. Until the code is there, the latest step asked for waits; a hide
// meanwhile drops it. A failed load is reported and ends the tour
// (`onFailed`), so that it can be started again, which loads it again.

import type { ShownStep, TourButton, TourOverlay } from "./tourOverlay";

export function createTourOverlay(
  onButton: (button: TourButton) => void,
  onFailed: () => void,
): TourOverlay {
  let overlay: TourOverlay | null = null;
  let waiting: ShownStep | null = null;
  let loading = false;
  return {
    show(step) {
      if (overlay) {
        overlay.show(step);
        return;
      }
      waiting = step;
      if (loading) return;
      loading = true;
      import("./tourOverlay").then(
        ({ createTourOverlay: create }) => {
          overlay = create(onButton);
          if (waiting) overlay.show(waiting);
          waiting = null;
        },
        (error: unknown) => {
          loading = false;
          waiting = null;
          console.error("Could not load the guided tour:", error);
          onFailed();
        },
      );
    },
    hide() {
      waiting = null;
      overlay?.hide();
    },
  };
}
