// Where the toast stack stands so that it covers none of the controls the
// user has to press next (a dialog's buttons, the setup wizard's Continue),
// and if it can, none of the area they work in (an open dialog, the
// wizard's step): both carry the attribute below, areas with the value
// "area". The stack keeps its corner at the window's right edge and moves
// only up or down: at the bottom where that is clear, else just above the
// lowest marked box it would cover (the next one up if that one is in the
// way), else at the top. With no clear place it takes the first that covers
// no control and least of the areas, else the one that covers least.

/** Marks an element that toasts must not cover ("area": should not, if they can help it). */
export const TOAST_KEEP_CLEAR_ATTRIBUTE = "data-toast-keep-clear";
/** Spread onto a control that toasts must not cover. */
export const toastKeepClear = { [TOAST_KEEP_CLEAR_ATTRIBUTE]: "" } as const;
/** Spread onto an area that toasts should stay off where they can. */
export const toastKeepClearArea = { [TOAST_KEEP_CLEAR_ATTRIBUTE]: "area" } as const;

/** Space kept between the stack and a control it stands beside. */
export const TOAST_CLEARANCE_PX = 8;

export interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export interface ToastPlacementInput {
  windowWidth: number;
  windowHeight: number;
  /** The toasts' own extent, without the viewport's padding. */
  stackWidth: number;
  stackHeight: number;
  /** The viewport's padding around the toasts. */
  padding: number;
  /** The controls to keep clear of, in window coordinates. */
  keepClear: readonly Box[];
  /** The areas to keep clear of where possible. */
  keepClearAreas?: readonly Box[];
}

/**
 * The viewport's distance from the window's bottom or top edge (its padding
 * box's edge); `{ edge: "bottom", offset: 0 }` is the corner it sits in
 * by default.
 */
export interface ToastPlacement {
  edge: "bottom" | "top";
  offset: number;
}

interface Candidate extends ToastPlacement {
  /** Top of the toasts themselves. */
  y: number;
}

function overlap(a: Box, b: Box): number {
  const w = Math.min(a.right, b.right) - Math.max(a.left, b.left);
  const h = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

export function chooseToastPlacement(input: ToastPlacementInput): ToastPlacement {
  const { windowWidth: W, windowHeight: H, stackWidth, stackHeight: h, padding } = input;
  const right = W - padding;
  const left = right - stackWidth;
  const inColumn = (boxes: readonly Box[]) =>
    boxes.filter((box) => box.right > left && box.left < right && box.bottom > box.top);
  const controls = inColumn(input.keepClear);
  const areas = inColumn(input.keepClearAreas ?? []);

  const bottomAt = (stackBottom: number): Candidate => ({
    edge: "bottom",
    offset: H - stackBottom - padding,
    y: stackBottom - h,
  });
  const candidates: Candidate[] = [
    bottomAt(H - padding),
    ...[...controls, ...areas]
      .sort((a, b) => b.top - a.top)
      .map((box) => bottomAt(box.top - TOAST_CLEARANCE_PX)),
    { edge: "top" as const, offset: 0, y: padding },
  ].filter((c) => c.y >= 0 && c.y + h <= H);

  const covered = (c: Candidate, boxes: readonly Box[]) => {
    const stack = { left, right, top: c.y, bottom: c.y + h };
    return boxes.reduce((sum, box) => sum + overlap(stack, box), 0);
  };
  // The first candidate that covers least: controls first, then areas.
  let best = candidates[0] ?? bottomAt(H - padding);
  let bestScore = [covered(best, controls), covered(best, areas)] as const;
  for (const c of candidates.slice(1)) {
    const score = [covered(c, controls), covered(c, areas)] as const;
    if (score[0] < bestScore[0] || (score[0] === bestScore[0] && score[1] < bestScore[1])) {
      best = c;
      bestScore = score;
    }
  }
  return { edge: best.edge, offset: Math.round(best.offset) };
}
