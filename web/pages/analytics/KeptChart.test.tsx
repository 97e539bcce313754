// @vitest-environment jsdom
import { act, cleanup, render } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { dropKeptCharts, KEPT_CHART_MS, KeptChart } from "./KeptChart";

let draws: string[] = [];

function Bars({ data }: { data: { hour: string; bookings: number }[] }) {
  draws.push(data.map((d) => `${d.hour}=${d.bookings}`).join(","));
  return (
    <svg data-testid="bars">
      {data.map((d) => (
        <rect key={d.hour} height={d.bookings} />
      ))}
    </svg>
  );
}

const day = (bookings: number) => [
  { hour: "10:00", bookings },
  { hour: "11:00", bookings: 2 },
];

async function open(data: { hour: string; bookings: number }[]) {
  const view = render(
    <KeptChart
      chartKey="hourly"
      chart={Bars}
      props={{ data }}
      className="h-[250px]"
      testId="slot"
    />,
  );
  // The chart's own root draws right after the page's commit.
  await act(async () => {});
  return view;
}

const parked = () => document.querySelector("[data-kept-charts]");

// The layout jsdom does not do: each box's size as the observer reports it
// and as the box measures now.
let boxWidth = 600;
const observers: ResizeObserverCallback[] = [];
class FakeResizeObserver {
  constructor(private readonly callback: ResizeObserverCallback) {
    observers.push(callback);
  }
  observe(target: Element) {
    const entry = { target, contentRect: { width: boxWidth, height: 250 } };
    this.callback([entry as unknown as ResizeObserverEntry], this as unknown as ResizeObserver);
  }
  disconnect() {}
  unobserve() {}
}

describe("KeptChart", () => {
  beforeEach(() => {
    boxWidth = 600;
    vi.stubGlobal("ResizeObserver", FakeResizeObserver);
    vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(
      () => ({ width: boxWidth, height: 250 }) as DOMRect,
    );
  });
  afterEach(() => {
    cleanup();
    dropKeptCharts();
    draws = [];
    observers.length = 0;
    vi.useRealTimers();
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  it("keeps the drawn chart for the next opening and draws it again only for other figures", async () => {
    const first = await open(day(3));
    const drawn = first.getByTestId("bars");
    expect(first.getByTestId("slot").contains(drawn)).toBe(true);
    expect(draws).toEqual(["10:00=3,11:00=2"]);

    first.unmount();
    // Parked off screen, hidden, at the size it had.
    expect(parked()?.contains(drawn)).toBe(true);
    expect((parked() as HTMLElement).style.visibility).toBe("hidden");
    expect((drawn.parentElement as HTMLElement).style.width).toBe("600px");

    // Equal figures in new objects, as a new reading of the same cache entry gives.
    const second = await open(day(3));
    expect(second.getByTestId("bars")).toBe(drawn);
    expect(second.getByTestId("slot").contains(drawn)).toBe(true);
    expect(parked()?.contains(drawn)).toBe(false);
    expect(draws).toHaveLength(1);

    second.unmount();
    const third = await open(day(5));
    expect(draws).toEqual(["10:00=3,11:00=2", "10:00=5,11:00=2"]);
    expect(third.container.querySelectorAll("rect")[0]?.getAttribute("height")).toBe("5");
  });

  it("draws anew at once when its card has another size than when it was parked", async () => {
    (await open(day(3))).unmount();
    const parkedChart = parked()!.querySelector("svg");
    // The window was made wider while another page was shown.
    boxWidth = 800;
    const back = await open(day(3));
    expect(draws).toHaveLength(2);
    expect(back.getByTestId("bars")).not.toBe(parkedChart);
  });

  it("draws anew once a parked chart has been let go, and not while its page comes back in time", async () => {
    vi.useFakeTimers();
    (await open(day(3))).unmount();
    vi.advanceTimersByTime(KEPT_CHART_MS - 1000);
    const back = await open(day(3));
    expect(draws).toHaveLength(1);
    back.unmount();
    // The release was set again from the second parking, not the first.
    vi.advanceTimersByTime(KEPT_CHART_MS - 1000);
    expect(parked()?.querySelector("svg")).not.toBeNull();
    vi.advanceTimersByTime(1000);
    expect(parked()?.querySelector("svg") ?? null).toBeNull();
    await open(day(3));
    expect(draws).toHaveLength(2);
  });
});
