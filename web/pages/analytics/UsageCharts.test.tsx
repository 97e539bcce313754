// @vitest-environment jsdom
import { act, cleanup, render } from "@testing-library/react";
import { isValidElement, type ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

// What each size-following chart box was given to draw, and where it stood.
const drawn = vi.hoisted(() => [] as { chart: string; inside: string }[]);
vi.mock("recharts", async (original) => {
  const { useLayoutEffect, useRef } = await import("react");
  const library = await original<typeof import("recharts")>();
  const names = new Map<unknown, string>(
    (["AreaChart", "PieChart", "BarChart", "ComposedChart"] as const).map((n) => [library[n], n]),
  );
  return {
    ...library,
    ResponsiveContainer: ({ children }: { children: ReactNode }) => {
      const box = useRef<HTMLDivElement>(null);
      useLayoutEffect(() => {
        const holder = box.current!.parentElement!;
        drawn.push({
          chart: (isValidElement(children) && names.get(children.type)) || "",
          inside: `${holder.style.left} ${holder.style.visibility} ${holder.style.height}`,
        });
      });
      return <div ref={box} />;
    },
  };
});

const charts = () => drawn.map((d) => d.chart);

async function freshCharts() {
  vi.resetModules();
  return import("./UsageCharts");
}

describe("warmUpUsageCharts", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    drawn.length = 0;
  });
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
  });

  it("draws each chart once off screen, one at each idle moment, and leaves nothing behind", async () => {
    const { warmUpUsageCharts } = await freshCharts();
    const before = document.body.innerHTML;
    act(() => warmUpUsageCharts());
    expect(charts()).toEqual(["AreaChart"]);
    await act(async () => vi.runAllTimers());
    expect(charts()).toEqual(["AreaChart", "PieChart", "BarChart", "ComposedChart"]);
    expect(drawn.map((d) => d.inside)).toEqual([
      "-100000px hidden 300px",
      "-100000px hidden 250px",
      "-100000px hidden 250px",
      "-100000px hidden 350px",
    ]);
    expect(document.body.innerHTML).toBe(before);
  });

  it("stops once the page has drawn its charts, and does not start after", async () => {
    const { OverviewCharts, warmUpUsageCharts } = await freshCharts();
    const hourly = [{ hour: "10:00", label: "10:00", bookings: 2, revenue: 300 }];
    act(() => warmUpUsageCharts());
    render(<OverviewCharts realtime={[]} categories={[]} hourly={hourly} />);
    await act(async () => vi.runAllTimers());
    // The warm-up's first chart, then the page's own.
    expect(charts()).toEqual(["AreaChart", "BarChart"]);
    act(() => warmUpUsageCharts());
    expect(charts()).toEqual(["AreaChart", "BarChart"]);
  });

  it("still warms up after the page showed only empty cards", async () => {
    const { OverviewCharts, warmUpUsageCharts } = await freshCharts();
    render(<OverviewCharts realtime={[]} categories={[]} hourly={[]} />);
    act(() => warmUpUsageCharts());
    await act(async () => vi.runAllTimers());
    expect(charts()).toHaveLength(4);
  });
});
