// A chart kept drawn between two openings of its page. Drawing a chart is
// most of what opening the analytics page costs the page's thread (the chart
// library sets up its store, axes, tooltip and legend anew each time), and a
// page opened again usually shows the same series. So the kept charts are
// drawn by a React root of their own, each into a box of its own: leaving
// the page parks the box off screen, hidden, at the size it had, and the next
// opening moves the box back into its card and draws the chart again only
// when what it is given has changed, or when its card has another size now
// (the window was resized meanwhile). One root draws every kept chart, all
// in one pass after the page's commit, as the page's own tree would: one
// root per chart measured the page's layout once per chart.

import { dequal } from "dequal";
import { useLayoutEffect, useRef, type ComponentType, type ReactElement } from "react";
import { createPortal, flushSync } from "react-dom";
import { createRoot, type Root } from "react-dom/client";
import { offScreenBox } from "@/shared/offScreenBox";

interface Size {
  width: number;
  height: number;
}

interface KeptEntry {
  box: HTMLDivElement;
  /** What the kept charts' root draws into the box. */
  drawing: ReactElement | null;
  chart: ComponentType<never> | null;
  props: unknown;
  observer: ResizeObserver | null;
  /** The box's last laid-out size in its card, which it keeps while parked. */
  size: Size;
  /** Whether the box is parked now. */
  parked: boolean;
  /** Drawn anew, not updated, on the next drawing: the box has another size. */
  sized: number;
  /** When the parked chart is let go, unless its page comes back first. */
  release: number | null;
}

/** A parked chart is dropped after this long, as the query cache drops its answers. */
export const KEPT_CHART_MS = 5 * 60_000;

const kept = new Map<string, KeptEntry>();
let parking: HTMLDivElement | null = null;
let drawer: Root | null = null;
let drawScheduled = false;

function parkingLot(): HTMLDivElement {
  if (parking?.isConnected) return parking;
  // The lot's content is skipped by the page's styling, layout and painting
  // (a parked chart would otherwise cost every later page switch), while
  // what is in it keeps its size: no size observer of a chart fires.
  parking = offScreenBox({ visibility: "hidden", contentVisibility: "hidden" });
  parking.dataset.keptCharts = "";
  return parking;
}

function KeptDrawings({ entries }: { entries: [string, KeptEntry][] }) {
  return entries.map(([key, entry]) =>
    entry.drawing ? createPortal(entry.drawing, entry.box, key) : null,
  );
}

/**
 * Draws the kept charts as they now stand before this task ends, so a chart
 * is painted with the page around it. React cannot draw another root within
 * the page's commit; a microtask runs right after it.
 */
function drawKeptSoon(): void {
  if (drawScheduled) return;
  drawScheduled = true;
  queueMicrotask(() => {
    drawScheduled = false;
    if (!drawer) {
      if (kept.size === 0) return;
      const home = document.createElement("div");
      parkingLot().appendChild(home);
      drawer = createRoot(home);
    }
    const entries = [...kept];
    flushSync(() => drawer!.render(<KeptDrawings entries={entries} />));
  });
}

function entryFor(key: string): KeptEntry {
  let entry = kept.get(key);
  if (!entry) {
    const box = document.createElement("div");
    const created: KeptEntry = {
      box,
      drawing: null,
      chart: null,
      props: undefined,
      observer: null,
      size: { width: 0, height: 0 },
      parked: false,
      sized: 0,
      release: null,
    };
    // Told after a layout, and only when the size changed: nothing at rest.
    if (typeof ResizeObserver !== "undefined") {
      created.observer = new ResizeObserver(([change]) => {
        if (change && !created.parked) {
          created.size = { width: change.contentRect.width, height: change.contentRect.height };
        }
      });
      created.observer.observe(box);
    }
    kept.set(key, created);
    entry = created;
  }
  if (entry.release !== null) {
    window.clearTimeout(entry.release);
    entry.release = null;
  }
  return entry;
}

function sizeOf(element: HTMLElement): Size {
  const { width, height } = element.getBoundingClientRect();
  return { width, height };
}

/** The chart draws at whole pixels: a smaller difference draws the same. */
const sameSize = (a: Size, b: Size) =>
  Math.abs(a.width - b.width) < 1 && Math.abs(a.height - b.height) < 1;

/** Moves the box off screen at the size it last had, so its chart measures no change. */
function park(key: string, entry: KeptEntry): void {
  entry.box.style.width = `${entry.size.width}px`;
  entry.box.style.height = `${entry.size.height}px`;
  entry.parked = true;
  parkingLot().appendChild(entry.box);
  entry.release = window.setTimeout(() => dropKeptChart(key), KEPT_CHART_MS);
}

/** Lets a kept chart go: its drawing is unmounted and its box removed. */
export function dropKeptChart(key: string): void {
  const entry = kept.get(key);
  if (!entry) return;
  kept.delete(key);
  if (entry.release !== null) window.clearTimeout(entry.release);
  entry.observer?.disconnect();
  entry.box.remove();
  drawKeptSoon();
}

/** Every kept chart let go. */
export function dropKeptCharts(): void {
  for (const key of [...kept.keys()]) dropKeptChart(key);
  drawer?.unmount();
  drawer = null;
}

/**
 * Draws `chart` with `props` inside a box of `className`, keeping the drawn
 * chart under `chartKey` for the next opening. The chart must draw only from
 * its props: it is drawn by the kept charts' root, outside the page's providers.
 */
export function KeptChart<P extends object>({
  chartKey,
  chart,
  props,
  className,
  testId,
}: {
  chartKey: string;
  chart: ComponentType<P>;
  props: P;
  className?: string;
  testId?: string;
}) {
  const slot = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const entry = entryFor(chartKey);
    entry.box.style.width = "100%";
    entry.box.style.height = "100%";
    slot.current!.appendChild(entry.box);
    if (entry.parked) {
      entry.parked = false;
      if (!sameSize(sizeOf(entry.box), entry.size)) {
        // The card has another size now (the window was resized meanwhile):
        // the chart is drawn anew at once, as its own measuring would follow
        // a frame late.
        entry.sized += 1;
        entry.chart = null;
      }
    }
    return () => park(chartKey, entry);
  }, [chartKey]);
  // Every render compares, so the caller need not hold its props still.
  useLayoutEffect(() => {
    const entry = kept.get(chartKey);
    if (!entry || (entry.chart === chart && dequal(entry.props, props))) return;
    entry.chart = chart as ComponentType<never>;
    entry.props = props;
    const Chart = chart;
    entry.drawing = <Chart key={entry.sized} {...props} />;
    drawKeptSoon();
  });
  return <div ref={slot} className={className} data-testid={testId} />;
}
