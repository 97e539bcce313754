// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { SessionCountdown } from "@/pages/bookings/SessionCountdown";
import { FlipClock } from "./FlipClock";
import { resetServerClockForTests, syncServerClock } from "./serverClock";

const clockLabel = () =>
  screen.getByTestId("flip-clock").querySelector("[aria-label]")?.getAttribute("aria-label");

describe("FlipClock", () => {
  beforeEach(async () => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date("2026-12-15T09:59:58+05:30"));
    resetServerClockForTests();
    await syncServerClock();
  });
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
  });

  it("turns to the next minute on the page's one tick, shared with the countdowns", () => {
    render(
      <>
        <FlipClock />
        <SessionCountdown endTime={new Date("2026-12-15T11:00:00+05:30")} />
      </>,
    );
    expect(clockLabel()).toBe("09:59 AM");
    expect(vi.getTimerCount()).toBe(1);

    act(() => vi.advanceTimersByTime(2000));
    expect(clockLabel()).toBe("10:00 AM");
    expect(screen.getByTestId("timer-display").textContent).toBe("01:00:00");
  });
});
