// A box laid out but out of sight: fixed far to the left of the window,
// hidden from assistive technology and from the pointer. Pages draw there
// what must be laid out without being seen (a chart card's copy for its
// picture).

/** A new off-screen box with `style` on top, appended to the document's body. */
export function offScreenBox(style: Partial<CSSStyleDeclaration> = {}): HTMLDivElement {
  const box = document.createElement("div");
  box.setAttribute("aria-hidden", "true");
  Object.assign(box.style, {
    position: "fixed",
    left: "-100000px",
    top: "0",
    pointerEvents: "none",
    ...style,
  });
  document.body.appendChild(box);
  return box;
}
