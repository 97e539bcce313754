// A chart kept drawn between two openings of its page. Drawing a chart is
// most of what opening the analytics page costs the page's thread (the chart
// library sets up its store, axes, tooltip and legend anew each time), and a
// page opened again usually shows the same series. So each chart lives in a
// React root of its own: leaving the page parks the root's box off screen,
// at the size it had, and the next opening moves the box back into its card
// and draws the chart again only when what it is given has changed.

import { dequal } from "dequal";
import { useLayoutEffect, useRef, type ComponentType } from "react";
import { createRoot, type Root } from "react-dom/client";
import { flushSync } from "react-dom";
import { offScreenBox } from "./offScreenBox";

interface KeptEntry {
  root: Root;
  box: HTMLDivElement;
  chart: ComponentType<never> | null;
  props: unknown;
  observer: ResizeObserver | null;
  /** The box's last laid-out size, which it keeps while parked. */
  size: { width: number; height: number };
  /** When the parked chart is let go, unless its page comes back first. */
  release: number | null;
}

/** A parked chart is dropped after this long, as the query cache drops its answers. */
export const KEPT_CHART_MS = 5 * 60_000;

const kept = new Map<string, KeptEntry>();
let parking: HTMLDivElement | null = null;

function parkingLot(): HTMLDivElement {
  if (parking?.isConnected) return parking;
  parking = offScreenBox({ visibility: "hidden" });
  parking.dataset.keptCharts = "";
  return parking;
}

function entryFor(key: string): KeptEntry {
  let entry = kept.get(key);
  if (!entry) {
    const box = document.createElement("div");
    const created: KeptEntry = {
      root: createRoot(box),
      box,
      chart: null,
      props: undefined,
      observer: null,
      size: { width: 0, height: 0 },
      release: null,
    };
    // Told after layout, only when the size changes: nothing to do at rest.
    if (typeof ResizeObserver !== "undefined") {
      created.observer = new ResizeObserver(([change]) => {
        if (change && box.parentElement !== parking) {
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

/** Moves the box off screen at the size it last had, so its chart measures no change. */
function park(key: string, entry: KeptEntry): void {
  entry.box.style.width = `${entry.size.width}px`;
  entry.box.style.height = `${entry.size.height}px`;
  parkingLot().appendChild(entry.box);
  entry.release = window.setTimeout(() => dropKeptChart(key), KEPT_CHART_MS);
}

/** Lets a kept chart go: its root is unmounted and its box removed. */
export function dropKeptChart(key: string): void {
  const entry = kept.get(key);
  if (!entry) return;
  kept.delete(key);
  if (entry.release !== null) window.clearTimeout(entry.release);
  entry.observer?.disconnect();
  entry.root.unmount();
  entry.box.remove();
}

/** Whether any chart has been drawn and kept since the page's code loaded. */
export function hasKeptCharts(): boolean {
  return kept.size > 0;
}

/** Every kept chart let go. */
export function dropKeptCharts(): void {
  for (const key of [...kept.keys()]) dropKeptChart(key);
}

/**
 * Draws `chart` with `props` inside a box of `className`, keeping the drawn
 * chart under `chartKey` for the next opening. The chart must draw only from
 * its props: it renders in a root of its own, outside the page's providers.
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
    return () => park(chartKey, entry);
  }, [chartKey]);
  // Every render compares, so the caller need not hold its props still.
  useLayoutEffect(() => {
    const entry = kept.get(chartKey);
    if (!entry || (entry.chart === chart && dequal(entry.props, props))) return;
    entry.chart = chart as ComponentType<never>;
    entry.props = props;
    const Chart = chart;
    // Drawn before this task ends, so the chart is painted with the page
    // around it, as a chart of the page's own tree is. React cannot flush
    // another root within this commit; a microtask runs right after it.
    queueMicrotask(() => {
      if (kept.get(chartKey) === entry && entry.props === props) {
        flushSync(() => entry.root.render(<Chart {...props} />));
      }
    });
  });
  return <div ref={slot} className={className} data-testid={testId} />;
}
