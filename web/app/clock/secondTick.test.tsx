// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { Profiler } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useTickValue } from "./secondTick";

function Minute({ onRender }: { onRender: () => void }) {
  const minute = useTickValue(() => Math.floor(Date.now() / 60_000));
  return (
    <Profiler id="minute" onRender={onRender}>
      <span data-testid="minute">{minute}</span>
    </Profiler>
  );
}

describe("useTickValue", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date("2026-12-15T09:58:30Z"));
  });
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
  });

  it("looks every second but renders again only when the value changes", () => {
    const onRender = vi.fn();
    render(<Minute onRender={onRender} />);
    const first = Number(screen.getByTestId("minute").textContent);
    expect(onRender).toHaveBeenCalledTimes(1);

    act(() => vi.advanceTimersByTime(29_000));
    expect(onRender).toHaveBeenCalledTimes(1);

    act(() => vi.advanceTimersByTime(1000));
    expect(Number(screen.getByTestId("minute").textContent)).toBe(first + 1);
    expect(onRender).toHaveBeenCalledTimes(2);

    act(() => vi.advanceTimersByTime(59_000));
    expect(onRender).toHaveBeenCalledTimes(2);
    act(() => vi.advanceTimersByTime(1000));
    expect(onRender).toHaveBeenCalledTimes(3);
  });

  it("keeps the earlier value when the given comparison finds the new one the same", () => {
    const seen: Array<{ minute: number }> = [];
    function Face() {
      const face = useTickValue(
        () => ({ minute: Math.floor(Date.now() / 60_000) }),
        (a, b) => a.minute === b.minute,
      );
      seen.push(face);
      return null;
    }
    render(<Face />);
    act(() => vi.advanceTimersByTime(5000));
    act(() => vi.advanceTimersByTime(30_000));
    expect(new Set(seen).size).toBe(2);
    expect(seen.at(-1)!.minute).toBe(seen[0]!.minute + 1);
  });
});
