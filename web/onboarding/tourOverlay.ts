// The guided tour's overlay on driver.js: one step at a time, spotlighting
// the target and showing the explanation with Back, Next (or Finish Tour),
// Close and Skip Tour. The provider decides which step shows; the overlay
// only reports the button pressed.

import { driver, type Driver } from "driver.js";
import "driver.js/dist/driver.css";
import "./tourOverlay.css";

export type TourButton = "back" | "next" | "close" | "skip";

export interface ShownStep {
  element: Element;
  content: string;
  placement: "top" | "bottom" | "left" | "right";
  index: number;
  total: number;
}

export interface TourOverlay {
  show(step: ShownStep): void;
  hide(): void;
}

export function createTourOverlay(onButton: (button: TourButton) => void): TourOverlay {
  let instance: Driver | null = null;
  let shown: ShownStep | null = null;
  const press = (button: TourButton) => () => onButton(button);

  const make = () =>
    driver({
      animate: false,
      overlayColor: "#000",
      overlayOpacity: 0.7,
      stageRadius: 8,
      stagePadding: 6,
      smoothScroll: true,
      allowScroll: true,
      allowClose: false,
      overlayClickBehavior: "none",
      disableActiveInteraction: false,
      allowKeyboardControl: false,
      popoverClass: "korvinel-tour",
      showButtons: ["previous", "next", "close"],
      prevBtnText: "Back",
      nextBtnText: "Next",
      doneBtnText: "Finish Tour",
      closeBtnLabel: "Close",
      onPrevClick: press("back"),
      onNextClick: press("next"),
      onCloseClick: press("close"),
      onPopoverRender: (popover) => {
        if (!shown) return;
        const last = shown.index === shown.total - 1;
        popover.nextButton.textContent = last ? "Finish Tour" : "Next";
        popover.nextButton.setAttribute("data-testid", "button-tour-step-next");
        popover.previousButton.setAttribute("data-testid", "button-tour-step-back");
        popover.previousButton.disabled = shown.index === 0;
        popover.closeButton.setAttribute("data-testid", "button-tour-step-close");
        popover.progress.style.display = "block";
        popover.progress.textContent = `${shown.index + 1} of ${shown.total}`;
        const skip = document.createElement("button");
        skip.type = "button";
        skip.className = "korvinel-tour-skip";
        skip.textContent = "Skip Tour";
        skip.setAttribute("data-testid", "button-tour-skip");
        skip.addEventListener("click", press("skip"));
        popover.footer.insertBefore(skip, popover.footer.firstChild);
        popover.wrapper.setAttribute("data-testid", "tour-step");
        popover.wrapper.setAttribute("data-tour-index", String(shown.index + 1));
      },
    });

  return {
    show(step) {
      shown = step;
      instance ??= make();
      instance.highlight({
        element: step.element,
        // A highlighted step shows no buttons unless it names them.
        popover: {
          description: step.content,
          side: step.placement,
          align: "center",
          showButtons: ["previous", "next", "close"],
          onPrevClick: press("back"),
          onNextClick: press("next"),
          onCloseClick: press("close"),
        },
      });
    },
    hide() {
      shown = null;
      instance?.destroy();
      instance = null;
    },
  };
}
