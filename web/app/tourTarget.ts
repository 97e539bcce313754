// The marker attribute the guided tour uses to find the controls it points at.
// Every page that carries a tour target spreads tourTarget(id) on the element.

export const TOUR_TARGET_ATTRIBUTE = "data-tour";

export function tourTarget(id: string): { "data-tour": string } {
  return { [TOUR_TARGET_ATTRIBUTE]: id } as { "data-tour": string };
}

/** The element that carries the given tour target, if it is on the page. */
export function findTourTarget(target: string): Element | null {
  return document.querySelector(`[${TOUR_TARGET_ATTRIBUTE}="${CSS.escape(target)}"]`);
}
