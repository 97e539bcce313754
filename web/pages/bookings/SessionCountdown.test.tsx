// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { Profiler } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { resetServerClockForTests, syncServerClock } from "@/app/clock/serverClock";
import { SessionCountdown } from "./SessionCountdown";

const NOW = new Date("2026-12-15T10:00:00+05:30");
const inMs = (ms: number) => new Date(NOW.getTime() + ms);

function Rows({ ends }: { ends: Date[] }) {
  return (
    <ul>
      {ends.map((end) => (
        <li key={end.getTime()}>
          <SessionCountdown endTime={end} />
        </li>
      ))}
    </ul>
  );
}

const texts = () => screen.queryAllByTestId("timer-display").map((t) => t.textContent);

describe("SessionCountdown", () => {
  beforeEach(async () => {
    vi.useFakeTimers();
    vi.setSystemTime(NOW);
    resetServerClockForTests();
    await syncServerClock();
  });
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
  });

  it("counts down every second, all countdowns on one timer that stops with the last", () => {
    const view = render(<Rows ends={[inMs(301_000), inMs(3_600_000), inMs(2_000)]} />);
    expect(texts()).toEqual(["00:05:01", "01:00:00", "00:00:02"]);
    expect(vi.getTimerCount()).toBe(1);

    act(() => vi.advanceTimersByTime(1000));
    expect(texts()).toEqual(["00:05:00", "00:59:59", "00:00:01"]);
    const warning = screen.getAllByTestId("timer-display")[0]!;
    expect(warning.className).toContain("text-chart-3");

    act(() => vi.advanceTimersByTime(2000));
    expect(texts()).toEqual(["00:04:58", "00:59:57", "00:00:00"]);
    expect(screen.getAllByTestId("timer-display")[2]!.className).toContain("text-destructive");

    // One leaves: the rest go on, still on one timer.
    view.rerender(<Rows ends={[inMs(3_600_000)]} />);
    act(() => vi.advanceTimersByTime(1000));
    expect(texts()).toEqual(["00:59:56"]);
    expect(vi.getTimerCount()).toBe(1);

    view.rerender(<Rows ends={[]} />);
    expect(vi.getTimerCount()).toBe(0);
  });

  it("shows the time left at once when it appears between two ticks", () => {
    const view = render(<Rows ends={[inMs(60_000)]} />);
    act(() => vi.advanceTimersByTime(1500));
    view.rerender(<Rows ends={[inMs(60_000), inMs(10_000)]} />);
    expect(texts()).toEqual(["00:00:58", "00:00:08"]);
  });

  it("writes each second's text without rendering again, and follows a new end time at once", () => {
    const onRender = vi.fn();
    const view = render(
      <Profiler id="countdown" onRender={onRender}>
        <SessionCountdown endTime={inMs(301_000)} />
      </Profiler>,
    );
    act(() => vi.advanceTimersByTime(3000));
    expect(texts()).toEqual(["00:04:58"]);
    expect(screen.getByTestId("timer-display").className).toContain("text-chart-3");
    expect(onRender).toHaveBeenCalledTimes(1);

    // Extended by an hour: the new time shows with the render, then counts on.
    view.rerender(
      <Profiler id="countdown" onRender={onRender}>
        <SessionCountdown endTime={inMs(3_901_000)} />
      </Profiler>,
    );
    expect(texts()).toEqual(["01:04:58"]);
    expect(screen.getByTestId("timer-display").className).toContain("text-chart-1");
    act(() => vi.advanceTimersByTime(1000));
    expect(texts()).toEqual(["01:04:57"]);
    expect(screen.getByTestId("timer-display").className).not.toContain("text-chart-3");
  });
});
